// BIK movies from the writer, read back by ffprobe and ffmpeg: the streams, pictures and sound intended.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

#include "bik_writer.h"
#include "ffmpeg_tools.h"

namespace {

using moviewriters::BikMovie;
using moviewriters::BikMoviePlan;
using moviewriters::FrameContent;
using moviewriters::FrameKind;

constexpr moviewriters::Rgb kRed{220, 30, 40}, kBlue{20, 40, 200}, kGreen{30, 200, 60}, kGrey{128, 128, 128};

enum class Sound { None, Silence, Tone };

struct Case {
    const char* name;
    int width, height;
    uint32_t rateNum, rateDen;
    std::vector<FrameContent> frames;
    bool alpha;
    Sound sound;
    int sampleRate;
    double toneHz;
};

// Names a case by its name alone in test output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

FrameContent Show(FrameKind kind, moviewriters::Rgb first = kRed, moviewriters::Rgb second = kBlue,
                  uint8_t alpha = 255) {
    return {kind, first, second, alpha};
}

std::vector<Case> Cases() {
    using enum FrameKind;
    return {
        {"Solid16x16", 16, 16, 25, 1, {Show(Solid), Show(Solid, kGreen)}, false, Sound::None, 0, 0},
        {"SplitLeftRight64x64AlphaSilence",
         64,
         64,
         25,
         1,
         {Show(SplitLeftRight, kRed, kBlue, 0), Show(SplitLeftRight, kGreen, kGrey, 128),
          Show(SplitLeftRight, kBlue, kRed, 255)},
         true,
         Sound::Silence,
         22050,
         0},
        {"SplitTopBottom100x60Tone",
         100,
         60,
         24,
         1,
         {Show(SplitTopBottom), Show(SplitTopBottom, kGrey, kGreen)},
         false,
         Sound::Tone,
         22050,
         440},
        {"PatternAndMovingBar101x67AlphaTone44k",
         101,
         67,
         15,
         1,
         {Show(Pattern, kRed, kGreen, 10), Show(MovingBar, kGrey, kBlue, 200), Show(MovingBar, kGrey, kBlue, 90)},
         true,
         Sound::Tone,
         44100,
         1000},
        {"Bars320x240NtscRateSilence",
         320,
         240,
         30000,
         1001,
         {Show(ColourBars), Show(ColourBars), Show(Pattern)},
         false,
         Sound::Silence,
         22050,
         0},
        {"MovingBar640x480Alpha",
         640,
         480,
         25,
         1,
         {Show(MovingBar, kBlue, kGreen, 64), Show(MovingBar, kBlue, kGreen, 65)},
         true,
         Sound::None,
         0,
         0},
        {"Bars800x600Tone11k",
         800,
         600,
         10,
         1,
         {Show(ColourBars), Show(SplitLeftRight, kGrey, kRed)},
         false,
         Sound::Tone,
         11025,
         300},
    };
}

class BikCrossCheck : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_EQ(ffmpegtools::MissingTools(), "");
        const Case& c = GetParam();
        plan_.width = c.width;
        plan_.height = c.height;
        plan_.rateNumerator = c.rateNum;
        plan_.rateDenominator = c.rateDen;
        plan_.frames = c.frames;
        plan_.withAlpha = c.alpha;
        plan_.sound.present = c.sound != Sound::None;
        plan_.sound.sampleRate = c.sampleRate;
        plan_.sound.toneHz = c.sound == Sound::Tone ? c.toneHz : 0;
        movie_ = moviewriters::MakeBikMovie(plan_);
        path_ = (std::filesystem::temp_directory_path() /
                 (std::string("bik_cross_check_") + c.name + "_" + std::to_string(::getpid()) + ".bik"))
                    .string();
        ASSERT_TRUE(moviewriters::WriteBytes(path_, movie_.file));
    }
    void TearDown() override {
        if (!path_.empty())
            std::filesystem::remove(path_);
    }

    const char* PixelFormat() const { return plan_.withAlpha ? "yuva420p" : "yuv420p"; }

    BikMoviePlan plan_;
    BikMovie movie_;
    std::string path_;
};

std::string ReducedRate(uint32_t num, uint32_t den) {
    const uint32_t g = std::gcd(num, den);
    return std::to_string(num / g) + "/" + std::to_string(den / g);
}

// Names the first differing pixel, so a failure says which frame and plane went wrong.
std::string FirstDifference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want, int width, int height,
                            bool alpha) {
    const size_t luma = static_cast<size_t>(width) * height;
    const int cw = (width + 1) / 2, ch = (height + 1) / 2;
    const size_t chroma = static_cast<size_t>(cw) * ch;
    const size_t frameSize = luma * (alpha ? 2 : 1) + 2 * chroma;
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        if (got[i] == want[i])
            continue;
        const size_t frame = i / frameSize;
        size_t at = i % frameSize;
        const char* plane = "Y";
        int w = width;
        if (at >= luma && at < luma + 2 * chroma) {
            plane = at < luma + chroma ? "U" : "V";
            at = (at - luma) % chroma;
            w = cw;
        } else if (at >= luma + 2 * chroma) {
            plane = "A";
            at -= luma + 2 * chroma;
        }
        return "frame " + std::to_string(frame) + " plane " + plane + " at (" + std::to_string(at % w) + ", " +
               std::to_string(at / w) + "): got " + std::to_string(got[i]) + ", want " + std::to_string(want[i]);
    }
    return got.size() == want.size() ? "" : "sizes differ";
}

TEST_P(BikCrossCheck, ProbeReportsTheIntendedStreams) {
    const auto streams = ffmpegtools::ProbeStreams(path_).streams;
    ASSERT_EQ(streams.size(), plan_.sound.present ? 2u : 1u);
    auto video = streams[0];
    EXPECT_EQ(video["codec_name"], "binkvideo");
    EXPECT_EQ(video["width"], std::to_string(plan_.width));
    EXPECT_EQ(video["height"], std::to_string(plan_.height));
    EXPECT_EQ(video["pix_fmt"], PixelFormat());
    EXPECT_EQ(video["r_frame_rate"], ReducedRate(plan_.rateNumerator, plan_.rateDenominator));
    EXPECT_EQ(video["nb_read_frames"], std::to_string(plan_.frames.size()));
    if (plan_.sound.present) {
        auto audio = streams[1];
        EXPECT_EQ(audio["codec_name"], "binkaudio_rdft");
        EXPECT_EQ(audio["sample_rate"], std::to_string(plan_.sound.sampleRate));
        EXPECT_EQ(audio["channels"], "1");
    }
}

TEST_P(BikCrossCheck, DecodesSilentlyToTheIntendedPictures) {
    const auto run = ffmpegtools::Decode(path_, "0:v", std::string("-f rawvideo -pix_fmt ") + PixelFormat());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.out.size(), movie_.pictures.size());
    EXPECT_TRUE(run.out == movie_.pictures)
        << FirstDifference(run.out, movie_.pictures, plan_.width, plan_.height, plan_.withAlpha);
}

// Zero crossings upwards per second: the frequency of a steady tone.
double MeasuredFrequency(const std::vector<float>& samples, int sampleRate) {
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        crossings += samples[i - 1] < 0 && samples[i] >= 0;
    return crossings * static_cast<double>(sampleRate) / static_cast<double>(samples.size());
}

class BikSoundCrossCheck : public BikCrossCheck {};

TEST_P(BikSoundCrossCheck, DecodesSilentlyToTheSamplesWritten) {
    const auto run = ffmpegtools::Decode(path_, "0:a", "-f f32le");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    std::vector<float> decoded(run.out.size() / sizeof(float));
    std::memcpy(decoded.data(), run.out.data(), decoded.size() * sizeof(float));

    ASSERT_EQ(decoded.size(), movie_.samples.size());
    const double movieSamples =
        static_cast<double>(plan_.frames.size()) * plan_.sound.sampleRate * plan_.rateDenominator / plan_.rateNumerator;
    EXPECT_GE(static_cast<double>(decoded.size()), movieSamples) << "the sound must cover the movie";

    if (plan_.sound.toneHz == 0) {
        for (size_t i = 0; i < decoded.size(); ++i)
            ASSERT_EQ(decoded[i], 0.0f) << "sample " << i;
        return;
    }
    // The decoder's single-precision transform differs from the writer's own by rounding only.
    for (size_t i = 0; i < decoded.size(); ++i)
        ASSERT_NEAR(decoded[i], movie_.samples[i], 1e-6) << "sample " << i;
    float peak = 0;
    for (float s : decoded)
        peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.25, 0.01);
    EXPECT_NEAR(movie_.toneHz, plan_.sound.toneHz, 12.0) << "the nearest frequency the transform holds";
    EXPECT_NEAR(MeasuredFrequency(decoded, plan_.sound.sampleRate), movie_.toneHz, movie_.toneHz * 0.02);
}

// Where each burst of sound starts and ends, as sample indices: non-zero samples, across a tone's zero crossings.
std::vector<std::pair<size_t, size_t>> Bursts(const std::vector<float>& samples) {
    std::vector<std::pair<size_t, size_t>> bursts;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0.0f)
            continue;
        if (bursts.empty() || i > bursts.back().second + 16)
            bursts.push_back({i, i});
        bursts.back().second = i;
    }
    return bursts;
}

TEST(BikClicks, SoundOnlyInTheFirstBlockAtOrAfterEachSecond) {
    struct ClickCase {
        int sampleRate;
        std::vector<size_t> blockStarts;  // 960-sample blocks
    };
    const ClickCase cases[] = {
        {24000, {0, 24000, 48000, 72000}},  // 25 blocks a second: on the second
        {32000, {0, 32640, 64320, 96000}},  // blocks 0, 34, 67 and 100
    };
    for (const ClickCase& c : cases) {
        BikMoviePlan plan;
        plan.width = 16;
        plan.height = 16;
        plan.frames.resize(80);  // 3.2 s at 25 frames a second
        plan.sound = {true, c.sampleRate, 1000, true};
        const BikMovie movie = moviewriters::MakeBikMovie(plan);
        const std::string path =
            (std::filesystem::temp_directory_path() / ("bik_clicks_" + std::to_string(::getpid()) + ".bik")).string();
        ASSERT_TRUE(moviewriters::WriteBytes(path, movie.file));
        const auto run = ffmpegtools::Decode(path, "0:a", "-f f32le");
        std::filesystem::remove(path);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::vector<float> decoded(run.out.size() / sizeof(float));
        std::memcpy(decoded.data(), run.out.data(), decoded.size() * sizeof(float));
        ASSERT_EQ(decoded.size(), movie.samples.size());
        for (size_t i = 0; i < decoded.size(); ++i)
            ASSERT_NEAR(decoded[i], movie.samples[i], 1e-6) << c.sampleRate << " Hz, sample " << i;

        const auto bursts = Bursts(decoded);
        ASSERT_EQ(bursts.size(), c.blockStarts.size()) << c.sampleRate << " Hz";
        for (size_t k = 0; k < bursts.size(); ++k) {
            // The block fades in from silence over its first samples and out over the next block's 64.
            EXPECT_GE(bursts[k].first, c.blockStarts[k]) << c.sampleRate << " Hz, burst " << k;
            EXPECT_LE(bursts[k].first, c.blockStarts[k] + 2) << c.sampleRate << " Hz, burst " << k;
            EXPECT_GE(bursts[k].second, c.blockStarts[k] + 960) << c.sampleRate << " Hz, burst " << k;
            EXPECT_LT(bursts[k].second, c.blockStarts[k] + 960 + 64) << c.sampleRate << " Hz, burst " << k;
        }
    }
}

// The studio-range levels of known colours, from the BT.601 tables and written down here once, not worked out with
// the writer's own conversion: the eight bars, left to right, and this test's colours.
struct Levels {
    const char* name;
    moviewriters::Rgb rgb;
    int y, cb, cr;
};
constexpr Levels kBarLevels[] = {
    {"white", {255, 255, 255}, 235, 128, 128}, {"yellow", {255, 255, 0}, 210, 16, 146},
    {"cyan", {0, 255, 255}, 170, 166, 16},     {"green", {0, 255, 0}, 145, 54, 34},
    {"magenta", {255, 0, 255}, 106, 202, 222}, {"red", {255, 0, 0}, 81, 90, 240},
    {"blue", {0, 0, 255}, 41, 240, 110},       {"black", {0, 0, 0}, 16, 128, 128},
};
constexpr Levels kTestColourLevels[] = {
    {"kRed", kRed, 92, 104, 211},
    {"kBlue", kBlue, 61, 201, 108},
    {"kGreen", kGreen, 130, 92, 63},
    {"kGrey", kGrey, 126, 128, 128},
};

// Whether every sample of a plane's columns [x0, x1) holds `value`; else where the first other one is.
std::string PlaneHolds(const uint8_t* plane, int width, int height, int x0, int x1, int value) {
    for (int y = 0; y < height; ++y)
        for (int x = x0; x < x1; ++x)
            if (plane[static_cast<size_t>(y) * width + x] != value)
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(plane[static_cast<size_t>(y) * width + x]) + ", not " + std::to_string(value);
    return "";
}

// A movie of each known colour in turn, then the bars, decoded by FFmpeg: every sample of Y, Cb and Cr is the
// colour's level, so that a writer converting colours wrongly fails here, where the other cases compare the
// decoder's planes with the writer's own.
TEST(BikLevels, EachColourDecodesToItsStudioRangeLevels) {
    ASSERT_EQ(ffmpegtools::MissingTools(), "");
    constexpr int width = 64, height = 16;  // bars 8 pixels wide, whole chroma samples each
    std::vector<Levels> solids(std::begin(kBarLevels), std::end(kBarLevels));
    solids.insert(solids.end(), std::begin(kTestColourLevels), std::end(kTestColourLevels));
    BikMoviePlan plan;
    plan.width = width;
    plan.height = height;
    for (const Levels& colour : solids)
        plan.frames.push_back(Show(FrameKind::Solid, colour.rgb));
    plan.frames.push_back(Show(FrameKind::ColourBars));
    const BikMovie movie = moviewriters::MakeBikMovie(plan);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bik_levels_" + std::to_string(::getpid()) + ".bik")).string();
    ASSERT_TRUE(moviewriters::WriteBytes(path, movie.file));
    const auto run = ffmpegtools::Decode(path, "0:v", "-f rawvideo -pix_fmt yuv420p");
    std::filesystem::remove(path);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const size_t luma = width * height, chroma = luma / 4, frameSize = luma + 2 * chroma;
    ASSERT_EQ(run.out.size(), frameSize * plan.frames.size());

    // Each frame's colours and the columns of the picture each fills.
    struct Region {
        const Levels* levels;
        int x0, x1;
    };
    std::vector<std::vector<Region>> frames;
    for (const Levels& colour : solids)
        frames.push_back({{&colour, 0, width}});
    frames.emplace_back();
    for (int bar = 0; bar < 8; ++bar)
        frames.back().push_back({&kBarLevels[bar], bar * 8, bar * 8 + 8});
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        const uint8_t* y = run.out.data() + frame * frameSize;
        const uint8_t* cb = y + luma;
        const uint8_t* cr = cb + chroma;
        for (const Region& r : frames[frame]) {
            const std::string where = std::string(r.levels->name) + " in frame " + std::to_string(frame);
            EXPECT_EQ(PlaneHolds(y, width, height, r.x0, r.x1, r.levels->y), "") << where << ", Y";
            EXPECT_EQ(PlaneHolds(cb, width / 2, height / 2, r.x0 / 2, r.x1 / 2, r.levels->cb), "") << where << ", Cb";
            EXPECT_EQ(PlaneHolds(cr, width / 2, height / 2, r.x0 / 2, r.x1 / 2, r.levels->cr), "") << where << ", Cr";
        }
    }
}

std::vector<Case> CasesWithSound() {
    std::vector<Case> cases;
    for (const Case& c : Cases())
        if (c.sound != Sound::None)
            cases.push_back(c);
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Movies, BikCrossCheck, testing::ValuesIn(Cases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Movies, BikSoundCrossCheck, testing::ValuesIn(CasesWithSound()), CaseName);

}  // namespace
