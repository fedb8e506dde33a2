// Bounds: an RPL movie whose header claims what no display or device takes, or what its file cannot hold, is not
// opened; a sound track no device plays is left out and the movie plays silent; a slow but plausible frame rate
// plays to its end with no call waiting longer than 0.02 s. Each case a written movie with one header line set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <winplay.h>

#include "media/movie_bounds.h"
#include "media/movie_clock_testing.h"
#include "rpl/rpl_writer.h"

namespace {

using namespace moviewriters;
using namespace moviewriters::rpl;

// Lines of the RPL header.
constexpr int kTitle = 1, kWidth = 5, kHeight = 6, kFrameRate = 8, kSoundRate = 10, kSoundChannels = 11,
              kFramesPerChunk = 13;

// A short Escape 124 movie with a tone, its header line `line` replaced by `text`. The title takes up the
// difference in length, so that the offsets the header gives stay true.
std::string WriteMovie(const std::string& name, int line, const std::string& text, int frames = 4,
                       FrameRate rate = {15, 1}) {
    RplMovie movie;
    movie.width = 32;
    movie.height = 32;
    movie.rate = rate;
    std::string error;
    movie.frames.assign(frames, FrameContent{FrameKind::Solid, {200, 40, 40}, {}, 255});
    PcmSound sound;
    sound.sampleRate = 22050;
    sound.bitsPerSample = 16;
    sound.channels = 1;
    sound.toneHz = 440;
    movie.sound = sound;
    movie.title = std::string(60, 't');
    RplFile file;
    EXPECT_TRUE(BuildRpl(movie, file, error)) << error;

    std::vector<std::string> lines;
    std::string bytes(file.bytes.begin(), file.bytes.end());
    size_t start = 0;
    for (int i = 0; i <= kFramesPerChunk; ++i) {
        const size_t end = bytes.find('\n', start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    const long difference = static_cast<long>(text.size()) - static_cast<long>(lines[line].size());
    lines[line] = text;
    lines[kTitle].resize(lines[kTitle].size() - difference, 't');
    std::string header;
    for (const std::string& kept : lines)
        header += kept + '\n';
    bytes.replace(0, start, header);

    const std::string path = (std::filesystem::temp_directory_path() / ("winplay-bounds-" + name + ".rpl")).string();
    EXPECT_TRUE(SaveBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()), error)) << error;
    return path;
}

struct Claim {
    const char* name;
    int line;
    std::string text;
};

void PrintTo(const Claim& c, std::ostream* os) { *os << c.name; }

class RefusedMovie : public testing::TestWithParam<Claim> {};

TEST_P(RefusedMovie, IsNotOpened) {
    const Claim& c = GetParam();
    uint32_t movie = 0;
    EXPECT_NE(Player_InitMovie(&movie, 0, 0, WriteMovie(c.name, c.line, c.text).c_str(), 0x200000), 0);
    EXPECT_EQ(movie, 0u);
    EXPECT_EQ(Movie_GetTotalFrames(movie), 0);
}

INSTANTIATE_TEST_SUITE_P(Claims, RefusedMovie,
                         testing::Values(Claim{"Wider65536", kWidth, "65536"},
                                         Claim{"APixelTallerThanTheLargestSide", kHeight,
                                               std::to_string(media::kLargestPictureSide + 1)},
                                         Claim{"AFrameEvery1000Seconds", kFrameRate, "0.001"},
                                         Claim{"AThousandFramesASecond", kFrameRate, "1000"},
                                         Claim{"ABillionFramesAChunk", kFramesPerChunk, "1000000000"}),
                         [](const testing::TestParamInfo<Claim>& info) { return std::string(info.param.name); });

class SilentMovie : public testing::TestWithParam<Claim> {};

TEST_P(SilentMovie, OpensWithoutItsSound) {
    const Claim& c = GetParam();
    uint32_t movie = 0;
    ASSERT_EQ(Player_InitMovie(&movie, 0, 0, WriteMovie(c.name, c.line, c.text).c_str(), 0x200000), 0);
    EXPECT_EQ(Movie_GetSoundPrecision(movie), 0);
    EXPECT_EQ(Movie_GetSoundChannels(movie), 0);
    EXPECT_EQ(Movie_GetSoundRate(movie), 0);
    EXPECT_EQ(Movie_GetTotalFrames(movie), 4);
    Player_ShutDownMovie(&movie);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, SilentMovie,
    testing::Values(Claim{"SoundAt1Hz", kSoundRate, "1"},
                    Claim{"SoundAHertzBelowTheLowestRate", kSoundRate, std::to_string(media::kLowestSoundRate - 1)},
                    Claim{"SoundAHertzAboveTheHighestRate", kSoundRate, std::to_string(media::kHighestSoundRate + 1)},
                    Claim{"AChannelMoreThanTheMost", kSoundChannels, std::to_string(media::kMostSoundChannels + 1)}),
    [](const testing::TestParamInfo<Claim>& info) { return std::string(info.param.name); });

// The movie's clock is one the test moves on as the library sleeps, so that what a call waits is what the library
// asked for, whatever else the machine is doing.
double testSeconds = 0;
double TestNow() { return testSeconds; }
void TestSleep(double seconds) { testSeconds += seconds > 1e-6 ? seconds : 1e-6; }
constexpr media::TimeSource kTestTime = {TestNow, TestSleep, true};

TEST(SlowMovie, PlaysToItsEndWithNoCallWaitingLongerThanAFiftiethOfASecond) {
    testSeconds = 0;
    PaceMoviesOnClock(&kTestTime);
    uint32_t movie = 0;
    // Two frames a second: each frame is half a second away, 25 times the longest a call waits.
    ASSERT_EQ(Player_InitMovie(&movie, 0, 0, WriteMovie("slow", kTitle, std::string(60, 't'), 3, {2, 1}).c_str(), 0),
              0);
    ASSERT_EQ(Movie_GetTotalFrames(movie), 3);
    const double start = TestNow();
    int calls = 0;
    double longestCall = 0;
    int32_t result = 0;
    while (result == 0 && Movie_GetCurrentFrame(movie) < Movie_GetTotalFrames(movie) && calls < 1000) {
        const double before = TestNow();
        result = Player_PlayFrame(movie, 0, 0, 0, nullptr, 1, 0, 0);
        longestCall = std::max(longestCall, TestNow() - before);
        ++calls;
    }
    const double seconds = TestNow() - start;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Movie_GetCurrentFrame(movie), 3);
    // The bound, and the last step of a sleep that ends on it.
    EXPECT_LE(longestCall, 0.02 + 1e-6);
    EXPECT_GE(calls, 40) << "frames 2 and 3 are each half a second's wait away, 25 calls' each";
    EXPECT_GE(seconds, 1.0 - 1e-6) << "the third frame falls due a second after the first";
    EXPECT_LT(seconds, 1.1);
    Player_ShutDownMovie(&movie);
    PaceMoviesOnClock(nullptr);
}

}  // namespace
