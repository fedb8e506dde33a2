#include "bad_files.h"

#include <ostream>
#include <random>
#include <string>

namespace platform_test {

namespace {

std::vector<uint8_t> RandomBytes() {
    std::mt19937 random(1234);
    std::vector<uint8_t> bytes(8192);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

std::vector<uint8_t> TextBytes() {
    const std::string text = "This is a note about the movies, not a movie.\nSecond line.\n";
    return {text.begin(), text.end()};
}

}  // namespace

void PrintTo(const BadFile& file, std::ostream* os) { *os << file.name; }

std::vector<BadFile> NotMovies() {
    return {BadFile{"Missing", nullptr}, BadFile{"Empty", [] { return std::vector<uint8_t>(); }},
            BadFile{"RandomBytes", RandomBytes}, BadFile{"TextFile", TextBytes}};
}

}  // namespace platform_test
