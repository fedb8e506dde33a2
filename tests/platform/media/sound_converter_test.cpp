// Sound conversion: decoded blocks of any sample format and layout come out as signed 16-bit interleaved
// samples in the channel count and rate asked for.
#include <gtest/gtest.h>

#include <vector>

#include "media/sound_converter.h"
#include "media_test_support.h"

namespace {

using media_test::MakeBlock;

struct ConversionCase {
    const char* name;
    AVSampleFormat format;
    int channels;
    bool unspecifiedLayout;
    std::vector<double> values;  // interleaved, in the format's own units
    int outputChannels;
    std::vector<int16_t> expected;
};

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, GivesTheBlocksSamplesAsInterleaved16Bit) {
    const ConversionCase& c = GetParam();
    const media_test::Block block = MakeBlock(c.format, c.channels, 22050, c.values, c.unspecifiedLayout);
    media::SoundConverter converter;
    ASSERT_TRUE(converter.Configure(block->ch_layout, block->format, 22050, c.outputChannels, 22050));

    const std::span<int16_t> samples = converter.Convert(*block);

    EXPECT_EQ(std::vector<int16_t>(samples.begin(), samples.end()), c.expected);
}

const ConversionCase conversionCases[] = {
    {"UnsignedBytesAroundTheirMiddle", AV_SAMPLE_FMT_U8, 1, false, {0, 64, 128, 255}, 1, {-32768, -16384, 0, 32512}},
    {"Planar16BitStereoInterleaved", AV_SAMPLE_FMT_S16P, 2, false, {1, -1, 2, -2, 3, -3}, 2, {1, -1, 2, -2, 3, -3}},
    {"PlanarFloatsScaledAndClipped",
     AV_SAMPLE_FMT_FLTP,
     2,
     false,
     {0.5, -0.5, 1.5, -1.5},
     2,
     {16384, -16384, 32767, -32768}},
    {"UnspecifiedTwoChannelsAreStereo", AV_SAMPLE_FMT_S16, 2, true, {100, -200, 300, -400}, 2, {100, -200, 300, -400}},
    {"StereoMixedDownToMono", AV_SAMPLE_FMT_S16, 2, false, {1000, 3000, -1000, -3000}, 1, {2000, -2000}},
};

INSTANTIATE_TEST_SUITE_P(Blocks, Conversion, testing::ValuesIn(conversionCases),
                         [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(SoundConverter, SixUnspecifiedChannelsMixDownToStereoWithTheFrontLeftOnTheLeft) {
    const media_test::Block block = MakeBlock(AV_SAMPLE_FMT_S16, 6, 22050, {8000, 0, 0, 0, 0, 0}, true);
    media::SoundConverter converter;
    ASSERT_TRUE(converter.Configure(block->ch_layout, block->format, 22050, 2, 22050));

    const std::span<int16_t> samples = converter.Convert(*block);

    ASSERT_EQ(samples.size(), 2u);
    EXPECT_GT(samples[0], 1000);
    EXPECT_EQ(samples[1], 0);
}

TEST(SoundConverter, ResamplesASecondOfBlocksToASecondAtTheNewRate) {
    media::SoundConverter converter;
    const std::vector<double> silence(1225, 128);
    const media_test::Block first = MakeBlock(AV_SAMPLE_FMT_U8, 1, 11025, silence);
    ASSERT_TRUE(converter.Configure(first->ch_layout, first->format, 11025, 1, 22050));

    size_t frames = 0;
    for (int block = 0; block < 9; ++block)
        frames += converter.Convert(*MakeBlock(AV_SAMPLE_FMT_U8, 1, 11025, silence)).size();

    // The resampler holds back a few samples of filter delay.
    EXPECT_LE(frames, 22050u);
    EXPECT_GE(frames, 22050u - 64);
}

TEST(SoundConverter, RefusesSoundWithoutARateAndConvertsNothingUntilConfigured) {
    const media_test::Block block = MakeBlock(AV_SAMPLE_FMT_S16, 1, 22050, {1, 2, 3});
    media::SoundConverter converter;

    EXPECT_TRUE(converter.Convert(*block).empty());
    EXPECT_FALSE(converter.Configure(block->ch_layout, block->format, 0, 1, 22050));
    EXPECT_FALSE(converter.Configured());
    EXPECT_TRUE(converter.Convert(*block).empty());
}

}  // namespace
