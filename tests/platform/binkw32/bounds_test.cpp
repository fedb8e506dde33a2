// Bounds: a movie whose header claims what no display or device takes, or what its file cannot hold, is refused
// at open; a sound track no device plays leaves the pictures playing silent. Each case a written movie with one
// header field set.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "media/movie_bounds.h"
#include "test_movies.h"

namespace {

using namespace binkw32_test;

// Offsets of the BIK header's little-endian fields.
constexpr size_t kFrameCount = 8, kFrameCountAgain = 16, kWidth = 20, kHeight = 24, kRateNumerator = 28,
                 kRateDenominator = 32, kSoundRate = 48;

void Set32(std::vector<uint8_t>& file, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        file[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

void Set16(std::vector<uint8_t>& file, size_t at, uint16_t value) {
    file[at] = static_cast<uint8_t>(value);
    file[at + 1] = static_cast<uint8_t>(value >> 8);
}

struct Claim {
    const char* name;
    void (*set)(std::vector<uint8_t>& file);
};

void PrintTo(const Claim& c, std::ostream* os) { *os << c.name; }

// The bounds as the header's whole numbers: a frame every so many seconds, so many frames a second.
uint32_t SecondsAFrameAtTheSlowestRate() { return static_cast<uint32_t>(std::lround(1 / media::kSlowestFrameRate)); }
uint32_t FramesASecondAtTheFastestRate() { return static_cast<uint32_t>(media::kFastestFrameRate); }

class RefusedMovie : public testing::TestWithParam<Claim> {};

TEST_P(RefusedMovie, IsNotOpened) {
    std::vector<uint8_t> bytes = moviewriters::MakeBikMovie(SolidPlan(32, 32, 4, 10)).file;
    GetParam().set(bytes);
    TempFile file("refused.bik");
    file.Write(bytes);
    BinkSetSoundSystem(nullptr, 0);
    EXPECT_EQ(BinkOpen(file.Path().c_str(), 0x4000), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, RefusedMovie,
    testing::Values(
        Claim{"A pixel wider than the largest side",
              [](std::vector<uint8_t>& f) { Set32(f, kWidth, media::kLargestPictureSide + 1); }},
        Claim{"Far taller than the largest side", [](std::vector<uint8_t>& f) { Set32(f, kHeight, 65536); }},
        Claim{"A frame every 4294967295 25ths of a second",
              [](std::vector<uint8_t>& f) { Set32(f, kRateDenominator, 0xFFFFFFFF); }},
        Claim{"A second more between frames than the slowest rate",
              [](std::vector<uint8_t>& f) {
                  Set32(f, kRateNumerator, 1);
                  Set32(f, kRateDenominator, SecondsAFrameAtTheSlowestRate() + 1);
              }},
        Claim{"A frame a second more than the fastest rate",
              [](std::vector<uint8_t>& f) { Set32(f, kRateNumerator, FramesASecondAtTheFastestRate() + 1); }},
        Claim{"2147483647 frames a second", [](std::vector<uint8_t>& f) { Set32(f, kRateNumerator, 0x7FFFFFFF); }},
        Claim{"No frame rate", [](std::vector<uint8_t>& f) { Set32(f, kRateNumerator, 0); }},
        Claim{"A million frames",
              [](std::vector<uint8_t>& f) {
                  Set32(f, kFrameCount, 1000000);
                  Set32(f, kFrameCountAgain, 1000000);
              }}),
    [](const testing::TestParamInfo<Claim>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(AcceptedMovie, TheSlowestAndTheFastestFrameRatesAreOpened) {
    for (const auto& [numerator, denominator] :
         {std::pair{1u, SecondsAFrameAtTheSlowestRate()}, std::pair{FramesASecondAtTheFastestRate(), 1u}}) {
        std::vector<uint8_t> bytes = moviewriters::MakeBikMovie(SolidPlan(32, 32, 4, 10)).file;
        Set32(bytes, kRateNumerator, numerator);
        Set32(bytes, kRateDenominator, denominator);
        TempFile file("accepted.bik");
        file.Write(bytes);
        BinkSetSoundSystem(nullptr, 0);
        HBINK movie = BinkOpen(file.Path().c_str(), 0x4000);
        EXPECT_NE(movie, nullptr) << numerator << "/" << denominator;
        BinkClose(movie);
    }
}

class SoundNoDevicePlays : public testing::TestWithParam<uint16_t> {};

TEST_P(SoundNoDevicePlays, LeavesTheMovieSilentAndItsCloseImmediate) {
    std::vector<uint8_t> bytes = moviewriters::MakeBikMovie(SolidPlan(32, 32, 4, 10, 440)).file;
    Set16(bytes, kSoundRate, GetParam());
    TempFile file("silent.bik");
    file.Write(bytes);
    TempFile audio("silent.raw");
    std::filesystem::remove(audio.Path());
    UseDiskAudio(audio.Path());
    BinkSetSoundSystem(reinterpret_cast<void*>(&BinkOpenDirectSound), 0);

    HBINK movie = BinkOpen(file.Path().c_str(), 0x4000);
    ASSERT_NE(movie, nullptr);
    EXPECT_FALSE(std::filesystem::exists(audio.Path())) << "a sound device was opened";
    const auto closing = std::chrono::steady_clock::now();
    BinkClose(movie);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Rates, SoundNoDevicePlays, testing::Values(1, 100, media::kLowestSoundRate - 1),
                         [](const testing::TestParamInfo<uint16_t>& info) {
                             return std::to_string(info.param) + "Hz";
                         });

}  // namespace
