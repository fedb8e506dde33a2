// The RPL writer's own promises: what it refuses, how it lays out chunks and sound, its command line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>

#include "rpl/rpl_writer.h"
#include "rpl/rplwrite_options.h"

namespace {

using namespace moviewriters;
using namespace moviewriters::rpl;

RplMovie SmallMovie(RplVideoCodec codec, int frameCount) {
    RplMovie movie;
    movie.width = 32;
    movie.height = 16;
    movie.codec = codec;
    movie.frames.assign(static_cast<size_t>(frameCount), FrameContent{FrameKind::ColourBars, {}, {}});
    return movie;
}

struct RejectedCase {
    std::string name;
    std::function<void(RplMovie&)> spoil;

    friend void PrintTo(const RejectedCase& c, std::ostream* out) { *out << c.name; }
};

class RplWriterRejects : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(RplWriterRejects, MoviesTheFormatCannotHold) {
    RplMovie movie = SmallMovie(RplVideoCodec::Escape124, 6);
    GetParam().spoil(movie);
    RplFile file;
    std::string error;
    EXPECT_FALSE(BuildRpl(movie, file, error));
    EXPECT_NE(error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, RplWriterRejects,
    ::testing::Values(RejectedCase{"Escape124SizeNotMultipleOf8", [](RplMovie& m) { m.width = 100, m.height = 60; }},
                      RejectedCase{
                          "Escape130OddSize",
                          [](RplMovie& m) { m.codec = RplVideoCodec::Escape130, m.width = 101, m.height = 67; }},
                      RejectedCase{"Escape130SeveralFramesPerChunk",
                                   [](RplMovie& m) { m.codec = RplVideoCodec::Escape130, m.framesPerChunk = 2; }},
                      RejectedCase{"FramesPerChunkNotDividingCount", [](RplMovie& m) { m.framesPerChunk = 4; }},
                      RejectedCase{"RateWithoutDecimalForm",
                                   [](RplMovie& m) {
                                       m.rate = {30000, 1001};
                                   }},
                      RejectedCase{"ZeroRate",
                                   [](RplMovie& m) {
                                       m.rate = {0, 1};
                                   }},
                      RejectedCase{"NoFrames", [](RplMovie& m) { m.frames.clear(); }},
                      RejectedCase{"ThreeSoundChannels",
                                   [](RplMovie& m) {
                                       m.sound = PcmSound{22050, 3, 16, 0};
                                   }},
                      RejectedCase{"TwelveBitSound",
                                   [](RplMovie& m) {
                                       m.sound = PcmSound{22050, 1, 12, 0};
                                   }},
                      RejectedCase{"ToneAboveNyquist",
                                   [](RplMovie& m) {
                                       m.sound = PcmSound{8000, 2, 16, 3000};
                                   }}),
    [](const ::testing::TestParamInfo<RejectedCase>& info) { return info.param.name; });

std::vector<std::string> Lines(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = from; i < bytes.size() && lines.size() < count; ++i) {
        if (bytes[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(bytes[i]);
        }
    }
    return lines;
}

// Readers size their buffers from the header's "even" and "odd" chunk sizes and seek by the catalogue.
TEST(RplWriter, HeaderChunkSizesBoundEveryChunkAndTheCatalogueTilesTheFile) {
    RplMovie movie = SmallMovie(RplVideoCodec::Escape124, 5);
    movie.frames[1] = FrameContent{FrameKind::Solid, {1, 2, 3}, {}};  // odd chunks: much smaller frames
    movie.frames[3] = movie.frames[1];
    movie.framesPerChunk = 1;
    movie.sound = PcmSound{11025, 2, 16, 440};
    RplFile file;
    std::string error;
    ASSERT_TRUE(BuildRpl(movie, file, error)) << error;

    const std::vector<std::string> header = Lines(file.bytes, 0, 21);
    ASSERT_EQ(header.size(), 21u);
    EXPECT_EQ(header[0], "ARMovie");
    EXPECT_EQ(std::stoi(header[14]), 4) << "the header holds the index of the last chunk";
    const size_t evenSize = std::stoul(header[15]), oddSize = std::stoul(header[16]);
    const size_t catalogueOffset = std::stoul(header[17]);

    const std::vector<std::string> catalogue = Lines(file.bytes, catalogueOffset, 5);
    ASSERT_EQ(catalogue.size(), 5u);
    size_t expectedOffset = catalogueOffset;
    for (const std::string& entry : catalogue)
        expectedOffset += entry.size() + 1;
    size_t largest[2] = {0, 0};
    for (size_t i = 0; i < catalogue.size(); ++i) {
        size_t offset = 0, video = 0, sound = 0;
        char comma = 0, semicolon = 0;
        std::istringstream(catalogue[i]) >> offset >> comma >> video >> semicolon >> sound;
        ASSERT_EQ(comma, ',');
        ASSERT_EQ(semicolon, ';');
        EXPECT_EQ(offset, expectedOffset) << "chunk " << i;
        expectedOffset += video + sound;
        largest[i % 2] = std::max(largest[i % 2], video + sound);
    }
    EXPECT_EQ(expectedOffset, file.bytes.size());
    EXPECT_EQ(evenSize, largest[0]);
    EXPECT_EQ(oddSize, largest[1]);
    EXPECT_GT(evenSize, oddSize);
}

TEST(RplWriter, Escape124BundlesUpToOneSecondPerChunkDividingTheFrameCount) {
    struct Case {
        int frames;
        FrameRate rate;
        int framesPerChunk;
    };
    for (const Case c : {Case{30, {15, 1}, 15}, Case{7, {15, 1}, 7}, Case{17, {15, 1}, 1}, Case{20, {25, 2}, 10}}) {
        RplMovie movie = SmallMovie(RplVideoCodec::Escape124, c.frames);
        movie.rate = c.rate;
        RplFile file;
        std::string error;
        ASSERT_TRUE(BuildRpl(movie, file, error)) << error;
        EXPECT_EQ(file.framesPerChunk, c.framesPerChunk) << c.frames << " frames";
    }
    RplFile file;
    std::string error;
    ASSERT_TRUE(BuildRpl(SmallMovie(RplVideoCodec::Escape130, 30), file, error)) << error;
    EXPECT_EQ(file.framesPerChunk, 1);
}

std::string SoundName(const PcmSound& s) {
    return std::to_string(s.sampleRate) + "Hz" + std::to_string(s.bitsPerSample) + "bit" + std::to_string(s.channels) +
           "ch" + (s.toneHz > 0 ? "Tone" + std::to_string(static_cast<int>(s.toneHz)) : std::string("Silence"));
}

}  // namespace

namespace moviewriters::rpl {
void PrintTo(const PcmSound& s, std::ostream* out) { *out << SoundName(s); }
}  // namespace moviewriters::rpl

namespace {

class RplWriterSound : public ::testing::TestWithParam<PcmSound> {};

TEST_P(RplWriterSound, CoversTheMovieWithTheRequestedSignalOnEachChannel) {
    const PcmSound sound = GetParam();
    RplMovie movie = SmallMovie(RplVideoCodec::Escape130, 5);
    movie.rate = {25, 2};
    movie.sound = sound;
    RplFile file;
    std::string error;
    ASSERT_TRUE(BuildRpl(movie, file, error)) << error;

    const size_t bytesPerSample = static_cast<size_t>(sound.bitsPerSample / 8);
    const size_t sampleFrames = static_cast<size_t>(sound.sampleRate) * 5 * 2 / 25;  // 0.4 s
    ASSERT_EQ(file.pcm.size(), sampleFrames * sound.channels * bytesPerSample);
    for (size_t i = 0; i < sampleFrames; ++i) {
        for (int c = 0; c < sound.channels; ++c) {
            const size_t at = (i * sound.channels + c) * bytesPerSample;
            const double level = 0.5 * std::sin(2 * std::numbers::pi * sound.toneHz * (c + 1) * static_cast<double>(i) /
                                                sound.sampleRate);
            const double got = bytesPerSample == 2
                                   ? static_cast<int16_t>(file.pcm[at] | (file.pcm[at + 1] << 8)) / 32767.0
                                   : (file.pcm[at] - 128) / 127.0;
            ASSERT_NEAR(got, level, bytesPerSample == 2 ? 1 / 32767.0 : 1 / 127.0)
                << "sample " << i << " channel " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RplWriterSound,
                         ::testing::Values(PcmSound{22050, 2, 16, 440}, PcmSound{11025, 1, 8, 300},
                                           PcmSound{8000, 2, 8, 0}, PcmSound{44100, 1, 16, 0}),
                         [](const ::testing::TestParamInfo<PcmSound>& info) { return SoundName(info.param); });

TEST(RplWriter, ClicksSoundForTheFirstFiftiethOfEachSecondOnly) {
    RplMovie movie = SmallMovie(RplVideoCodec::Escape130, 25);
    movie.rate = {10, 1};  // 2.5 s
    movie.sound = PcmSound{8000, 2, 16, 400, true};
    RplFile file;
    std::string error;
    ASSERT_TRUE(BuildRpl(movie, file, error)) << error;
    ASSERT_EQ(file.pcm.size(), 20000u * 2 * 2);
    std::vector<size_t> heard(3, 0);  // non-zero samples in each second's first 160 (1/50 s)
    for (size_t i = 0; i < 20000; ++i) {
        for (size_t c = 0; c < 2; ++c) {
            const size_t at = (i * 2 + c) * 2;
            const auto value = static_cast<int16_t>(file.pcm[at] | (file.pcm[at + 1] << 8));
            if (i % 8000 >= 160)
                ASSERT_EQ(value, 0) << "sample " << i << " channel " << c;
            else if (value != 0)
                ++heard[i / 8000];
        }
    }
    for (size_t second = 0; second < heard.size(); ++second)
        EXPECT_GT(heard[second], 250u) << "second " << second;
}

TEST(RplwriteOptions, ParseAFullCommandLineAndCycleTheContents) {
    RplwriteOptions options;
    std::string error;
    ASSERT_TRUE(ParseRplwriteArguments({"out.rpl", "--codec", "130", "--size", "100x60", "--rate", "12.5", "--frames",
                                        "5", "--content", "solid:FF8000", "--content", "split-lr:000000,FFFFFF",
                                        "--sound", "22050:8:2:tone440", "--planes", "p.yuv", "--pcm", "s.pcm"},
                                       options, error))
        << error;
    EXPECT_EQ(options.outputPath, "out.rpl");
    EXPECT_EQ(options.planesPath, "p.yuv");
    EXPECT_EQ(options.pcmPath, "s.pcm");
    const RplMovie& m = options.movie;
    EXPECT_EQ(m.codec, RplVideoCodec::Escape130);
    EXPECT_EQ(m.width, 100);
    EXPECT_EQ(m.height, 60);
    EXPECT_EQ(m.rate.numerator * 2, m.rate.denominator * 25);
    ASSERT_EQ(m.frames.size(), 5u);
    EXPECT_EQ(m.frames[0].kind, FrameKind::Solid);
    EXPECT_EQ(m.frames[0].first, (Rgb{255, 128, 0}));
    EXPECT_EQ(m.frames[1].kind, FrameKind::SplitLeftRight);
    EXPECT_EQ(m.frames[1].second, (Rgb{255, 255, 255}));
    EXPECT_EQ(m.frames[4].kind, FrameKind::Solid);
    ASSERT_TRUE(m.sound.has_value());
    EXPECT_EQ(m.sound->sampleRate, 22050);
    EXPECT_EQ(m.sound->bitsPerSample, 8);
    EXPECT_EQ(m.sound->channels, 2);
    EXPECT_EQ(m.sound->toneHz, 440);
    EXPECT_FALSE(m.sound->clicks);
}

TEST(RplwriteOptions, ParseFlashesAndClicks) {
    RplwriteOptions options;
    std::string error;
    ASSERT_TRUE(ParseRplwriteArguments(
        {"out.rpl", "--frames", "2", "--content", "flash:202020,F0E0D0,30", "--sound", "32000:16:1:clicks1000"},
        options, error))
        << error;
    const RplMovie& m = options.movie;
    ASSERT_EQ(m.frames.size(), 2u);
    EXPECT_EQ(m.frames[1].kind, FrameKind::Flash);
    EXPECT_EQ(m.frames[1].first, (Rgb{0x20, 0x20, 0x20}));
    EXPECT_EQ(m.frames[1].second, (Rgb{0xf0, 0xe0, 0xd0}));
    EXPECT_EQ(m.frames[1].flashEvery, 30);
    ASSERT_TRUE(m.sound.has_value());
    EXPECT_TRUE(m.sound->clicks);
    EXPECT_EQ(m.sound->toneHz, 1000);
    EXPECT_EQ(m.sound->sampleRate, 32000);
}

TEST(RplwriteOptions, RejectMalformedArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {},                                               // no output
        {"a.rpl", "b.rpl"},                               // two outputs
        {"a.rpl", "--codec", "122"},                      // unknown codec
        {"a.rpl", "--size", "320"},                       // no height
        {"a.rpl", "--rate", "fast"},                      //
        {"a.rpl", "--frames", "0"},                       //
        {"a.rpl", "--content", "solid:F80"},              // short colour
        {"a.rpl", "--content", "split-lr:FF0000"},        // one colour for two
        {"a.rpl", "--content", "bars:FF0000"},            // bars take none
        {"a.rpl", "--content", "stripes:FF0000"},         //
        {"a.rpl", "--content", "flash:FF0000,00FF00"},    // no period
        {"a.rpl", "--content", "flash:FF0000,00FF00,0"},  // flash never
        {"a.rpl", "--sound", "22050:16:2"},               // no signal
        {"a.rpl", "--sound", "22050:16:2:noise"},         //
        {"a.rpl", "--sound", "22050:16:2:clicks"},        // clicks of no tone
        {"a.rpl", "--sound", "22050:16:2:clicks0"},       //
        {"a.rpl", "--sound", "22050:12:1:silence"},       //
        {"a.rpl", "--frames"},                            // missing value
        {"a.rpl", "--loop", "3"},                         // unknown option
    };
    for (const auto& arguments : bad) {
        RplwriteOptions options;
        std::string error;
        std::string joined;
        for (const auto& a : arguments)
            joined += a + " ";
        EXPECT_FALSE(ParseRplwriteArguments(arguments, options, error)) << joined;
        EXPECT_NE(error, "") << joined;
    }
}

}  // namespace
