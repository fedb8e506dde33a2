// The bikwrite command line and the writer's refusals of movies the format cannot carry.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bik_writer.h"
#include "bikwrite_options.h"

namespace {

using moviewriters::FrameKind;

std::optional<moviewriters::BikwriteOptions> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "bikwrite");
    return moviewriters::ParseBikwriteOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(BikwriteOptions, SplitsTheFramesEvenlyAmongTheContentsGiven) {
    std::string error;
    const auto options = Parse({"out.bik",
                                "--size",
                                "101x67",
                                "--rate",
                                "30000/1001",
                                "--frames",
                                "4",
                                "--content",
                                "solid:ff8000",
                                "--content",
                                "split-tb:000000,FFFFFF",
                                "--alpha",
                                "40",
                                "--tone",
                                "440",
                                "--sample-rate",
                                "44100",
                                "--planes",
                                "p.yuv",
                                "--samples",
                                "s.f32"},
                               error);
    ASSERT_TRUE(options) << error;
    const auto& plan = options->plan;
    EXPECT_EQ(options->moviePath, "out.bik");
    EXPECT_EQ(options->picturesPath, "p.yuv");
    EXPECT_EQ(options->samplesPath, "s.f32");
    EXPECT_EQ(plan.width, 101);
    EXPECT_EQ(plan.height, 67);
    EXPECT_EQ(plan.rateNumerator, 30000u);
    EXPECT_EQ(plan.rateDenominator, 1001u);
    ASSERT_EQ(plan.frames.size(), 4u);
    EXPECT_EQ(plan.frames[1].kind, FrameKind::Solid);
    EXPECT_EQ(plan.frames[1].first, (moviewriters::Rgb{0xff, 0x80, 0x00}));
    EXPECT_EQ(plan.frames[2].kind, FrameKind::SplitTopBottom);
    EXPECT_EQ(plan.frames[2].second, (moviewriters::Rgb{0xff, 0xff, 0xff}));
    EXPECT_TRUE(plan.withAlpha);
    EXPECT_EQ(plan.frames[3].alpha, 40);
    EXPECT_TRUE(plan.sound.present);
    EXPECT_EQ(plan.sound.toneHz, 440.0);
    EXPECT_EQ(plan.sound.sampleRate, 44100);
}

TEST(BikwriteOptions, ReadsFlashesAndClicks) {
    std::string error;
    const auto options = Parse({"out.bik", "--size", "64x48", "--frames", "3", "--content", "flash:202020,F0E0D0,30",
                                "--clicks", "1000", "--sample-rate", "32000"},
                               error);
    ASSERT_TRUE(options) << error;
    const auto& plan = options->plan;
    ASSERT_EQ(plan.frames.size(), 3u);
    EXPECT_EQ(plan.frames[2].kind, FrameKind::Flash);
    EXPECT_EQ(plan.frames[2].first, (moviewriters::Rgb{0x20, 0x20, 0x20}));
    EXPECT_EQ(plan.frames[2].second, (moviewriters::Rgb{0xf0, 0xe0, 0xd0}));
    EXPECT_EQ(plan.frames[2].flashEvery, 30);
    EXPECT_TRUE(plan.sound.present);
    EXPECT_TRUE(plan.sound.clicks);
    EXPECT_EQ(plan.sound.toneHz, 1000.0);
    EXPECT_EQ(plan.sound.sampleRate, 32000);

    const auto silenced = Parse({"out.bik", "--size", "64x48", "--clicks", "1000", "--silence"}, error);
    ASSERT_TRUE(silenced) << error;
    EXPECT_FALSE(silenced->plan.sound.clicks) << "the last sound option given wins";
}

TEST(BikwriteOptions, RejectsMalformedCommandLines) {
    const std::vector<std::vector<const char*>> lines = {
        {"--size", "16x16"},                                                   // no output file
        {"out.bik"},                                                           // no size
        {"out.bik", "--size", "16"},                                           // size without height
        {"out.bik", "--size", "16x16", "--rate", "25"},                        // rate without denominator
        {"out.bik", "--size", "16x16", "--frames", "0"},                       // no frames
        {"out.bik", "--size", "16x16", "--content", "solid:12345"},            // short colour
        {"out.bik", "--size", "16x16", "--content", "split-lr:ff0000"},        // one colour of two
        {"out.bik", "--size", "16x16", "--content", "stripes:ff0000"},         // unknown content
        {"out.bik", "--size", "16x16", "--content", "flash:ff0000,00ff00"},    // flash without its period
        {"out.bik", "--size", "16x16", "--content", "flash:ff0000,00ff00,0"},  // flash never
        {"out.bik", "--size", "16x16", "--clicks", "0"},                       // clicks of no tone
        {"out.bik", "--size", "16x16", "--alpha", "256"},                      // alpha out of range
        {"out.bik", "--size", "16x16", "--tone"},                              // missing value
        {"out.bik", "--size", "16x16", "--colour", "red"},                     // unknown option
    };
    for (const auto& line : lines) {
        std::string error;
        EXPECT_FALSE(Parse(line, error)) << line.back();
        EXPECT_NE(error, "") << line.back();
    }
}

TEST(BikWriter, RefusesMoviesTheFormatCannotCarry) {
    moviewriters::BikMoviePlan good;
    good.width = 16;
    good.height = 16;
    good.frames.resize(1);
    EXPECT_NO_THROW(moviewriters::MakeBikMovie(good));

    std::vector<moviewriters::BikMoviePlan> bad(6, good);
    bad[0].width = 0;
    bad[1].height = 4801;
    bad[2].rateDenominator = 0;
    bad[3].frames.clear();
    bad[4].sound = {true, 22050, 11025};  // a tone at half the sample rate
    bad[5].sound = {true, 70000, 0};      // a rate the header's 16 bits cannot hold
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_THROW(moviewriters::MakeBikMovie(bad[i]), std::invalid_argument) << "plan " << i;
}

}  // namespace
