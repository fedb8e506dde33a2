// Files a movie library must refuse, as cases of a parameterized test, each written to a temporary file by its test.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace platform_test {

struct BadFile {
    const char* name;
    std::vector<uint8_t> (*bytes)();  // null: the file does not exist
};

void PrintTo(const BadFile& file, std::ostream* os);

// What no library takes for a movie: no file, an empty one, random bytes, a note in text.
std::vector<BadFile> NotMovies();

}  // namespace platform_test
