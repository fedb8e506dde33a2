// Movies from the RPL writer, decoded by ffmpeg: what it reports and shows must be what was intended.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "ffmpeg_tools.h"
#include "rpl/rpl_writer.h"

namespace {

using namespace moviewriters;
using namespace moviewriters::rpl;

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0},
    kOrange{255, 128, 0}, kNavy{16, 32, 96}, kSand{240, 224, 208};

// The studio-range BT.601 planes of every colour these movies show, the bars' from the standard's bar table and the
// others from its equations: fixed numbers, written down once, so that a fault in the writer's own colour conversion
// (a coefficient, Cb and Cr exchanged) cannot pass.
struct StudioColour {
    Rgb rgb;
    int y, cb, cr;
};
constexpr StudioColour kStudioColours[] = {
    {{255, 255, 255}, 235, 128, 128}, {{255, 255, 0}, 210, 16, 146},
    {{0, 255, 255}, 170, 166, 16},    {{0, 255, 0}, 145, 54, 34},
    {{255, 0, 255}, 106, 202, 222},   {{255, 0, 0}, 81, 90, 240},
    {{0, 0, 255}, 41, 240, 110},      {{0, 0, 0}, 16, 128, 128},
    {kOrange, 146, 53, 193},          {kNavy, 46, 158, 116},
    {kSand, 211, 119, 136},
};

StudioColour StudioOf(Rgb rgb) {
    for (const StudioColour& c : kStudioColours)
        if (c.rgb == rgb)
            return c;
    ADD_FAILURE() << "no studio planes written down for " << int{rgb.r} << "," << int{rgb.g} << "," << int{rgb.b};
    return {};
}

FrameContent Solid(Rgb c) { return {FrameKind::Solid, c, {}}; }
FrameContent SplitLr(Rgb a, Rgb b) { return {FrameKind::SplitLeftRight, a, b}; }
FrameContent SplitTb(Rgb a, Rgb b) { return {FrameKind::SplitTopBottom, a, b}; }
FrameContent Pattern(Rgb a, Rgb b) { return {FrameKind::Pattern, a, b}; }
FrameContent Bars() { return {FrameKind::ColourBars, {}, {}}; }
FrameContent MovingBar(Rgb a, Rgb b) { return {FrameKind::MovingBar, a, b}; }

PcmSound Sound(int rate, int bits, int channels, double toneHz) { return {rate, channels, bits, toneHz}; }

struct CrossCheckCase {
    std::string name;
    RplVideoCodec codec;
    int width, height;
    FrameRate rate;
    int frameCount;
    std::vector<FrameContent> contents;  // frame i shows contents[i % size]
    std::optional<PcmSound> sound;
    int framesPerChunk = 0;
    std::string probedRate;  // as ffprobe prints r_frame_rate

    friend void PrintTo(const CrossCheckCase& c, std::ostream* out) { *out << c.name; }

    RplMovie Movie() const {
        RplMovie movie;
        movie.width = width;
        movie.height = height;
        movie.rate = rate;
        movie.codec = codec;
        movie.sound = sound;
        movie.framesPerChunk = framesPerChunk;
        for (int i = 0; i < frameCount; ++i)
            movie.frames.push_back(contents[static_cast<size_t>(i) % contents.size()]);
        return movie;
    }
};

const auto E124 = RplVideoCodec::Escape124;
const auto E130 = RplVideoCodec::Escape130;

const std::vector<CrossCheckCase> kCases = {
    {"E124_16x16_SolidThenBars", E124, 16, 16, {15, 1}, 2, {Solid(kOrange), Bars()}, {}, 0, "15/1"},
    // Bars 3 pixels wide and a split at row 12 put two colours inside 2 x 2 blocks and superblocks.
    {"E124_24x24_ColoursMeetInsideBlocks", E124, 24, 24, {15, 1}, 2, {Bars(), SplitTb(kNavy, kSand)}, {}, 0, "15/1"},
    {"E124_64x64_SplitsStereo16",
     E124,
     64,
     64,
     {25, 1},
     10,
     {SplitLr(kGreen, kWhite), SplitTb(kBlack, kRed)},
     Sound(22050, 16, 2, 440),
     0,
     "25/1"},
    {"E124_320x240_BarsMono8", E124, 320, 240, {15, 1}, 15, {Bars()}, Sound(11025, 8, 1, 300), 0, "15/1"},
    {"E124_320x320_PatternOneFramePerChunkMono16",
     E124,
     320,
     320,
     {25, 2},
     5,
     {Pattern(kRed, kBlue)},
     Sound(44100, 16, 1, 1000),
     1,
     "25/2"},
    {"E124_640x480_MovingBar", E124, 640, 480, {30, 1}, 4, {MovingBar(kNavy, kSand)}, {}, 0, "30/1"},
    {"E124_800x600_BarsStereo8", E124, 800, 600, {10, 1}, 2, {Bars()}, Sound(8000, 8, 2, 0), 0, "10/1"},
    {"E130_16x16_Solid", E130, 16, 16, {15, 1}, 2, {Solid(kOrange)}, {}, 0, "15/1"},
    {"E130_64x64_PatternMono16",
     E130,
     64,
     64,
     {24, 1},
     6,
     {Pattern(kGreen, kNavy)},
     Sound(16000, 16, 1, 250),
     0,
     "24/1"},
    {"E130_100x60_BarsStereo16", E130, 100, 60, {25, 2}, 5, {Bars()}, Sound(22050, 16, 2, 440), 0, "25/2"},
    {"E130_102x66_OffBlockSplitsStereo8",
     E130,
     102,
     66,
     {15, 1},
     4,
     {SplitLr(kRed, kBlue), SplitTb(kGreen, kWhite)},
     Sound(11025, 8, 2, 200),
     0,
     "15/1"},
    {"E130_320x240_MovingBarMono8",
     E130,
     320,
     240,
     {15, 1},
     8,
     {MovingBar(kBlack, kWhite)},
     Sound(8000, 8, 1, 500),
     0,
     "15/1"},
    {"E130_640x480_Bars", E130, 640, 480, {30, 1}, 3, {Bars(), Solid(kBlue), SplitLr(kSand, kRed)}, {}, 0, "30/1"},
};

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))).string();
}

// Empty when equal; otherwise where the first difference is, in frames of `frameBytes`.
std::string FirstDifference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want, size_t frameBytes) {
    if (got.size() != want.size()) {
        return "got " + std::to_string(got.size()) + " bytes, want " + std::to_string(want.size());
    }
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] != want[i]) {
            return "frame " + std::to_string(i / frameBytes) + " byte " + std::to_string(i % frameBytes) + ": got " +
                   std::to_string(got[i]) + ", want " + std::to_string(want[i]);
        }
    }
    return {};
}

size_t FrameBytes(const CrossCheckCase& c) {
    const size_t pixels = static_cast<size_t>(c.width) * c.height;
    return c.codec == E124 ? pixels * 2 : pixels * 3 / 2;
}

class RplCrossCheck : public ::testing::TestWithParam<CrossCheckCase> {};

TEST_P(RplCrossCheck, FfmpegReportsTheMovieAndDecodesExactlyTheIntendedPicturesAndSound) {
    const std::string missing = ffmpegtools::MissingTools();
    ASSERT_EQ(missing, "");
    const CrossCheckCase& c = GetParam();
    RplFile file;
    std::string error;
    ASSERT_TRUE(BuildRpl(c.Movie(), file, error)) << error;
    const std::string path = TempPath("rpl_cross_check_" + c.name + ".rpl");
    ASSERT_TRUE(SaveBytes(path, file.bytes, error)) << error;

    const ffmpegtools::Probe probe = ffmpegtools::ProbeStreams(path);
    EXPECT_EQ(probe.exitCode, 0);
    EXPECT_EQ(probe.err, "");
    ASSERT_EQ(probe.streams.size(), c.sound ? 2u : 1u) << "a movie without sound has no sound stream";
    auto video = probe.streams[0];
    EXPECT_EQ(video["codec_type"], "video");
    EXPECT_EQ(video["codec_name"], c.codec == E124 ? "escape124" : "escape130");
    EXPECT_EQ(video["width"], std::to_string(c.width));
    EXPECT_EQ(video["height"], std::to_string(c.height));
    EXPECT_EQ(video["pix_fmt"], c.codec == E124 ? "rgb555le" : "yuv420p");
    EXPECT_EQ(video["r_frame_rate"], c.probedRate);
    EXPECT_EQ(video["nb_read_frames"], std::to_string(c.frameCount));

    const auto pictures = ffmpegtools::Decode(
        path, "0:v", std::string("-f rawvideo -pix_fmt ") + (c.codec == E124 ? "rgb555le" : "yuv420p"));
    EXPECT_EQ(pictures.exitCode, 0);
    EXPECT_EQ(pictures.err, "");
    EXPECT_EQ(FirstDifference(pictures.out, file.intendedPlanes, FrameBytes(c)), "");

    if (c.sound) {
        auto audio = probe.streams[1];
        EXPECT_EQ(audio["codec_type"], "audio");
        const bool wide = c.sound->bitsPerSample == 16;
        EXPECT_EQ(audio["codec_name"], wide ? "pcm_s16le" : "pcm_u8");
        EXPECT_EQ(audio["sample_rate"], std::to_string(c.sound->sampleRate));
        EXPECT_EQ(audio["channels"], std::to_string(c.sound->channels));
        const auto samples = ffmpegtools::Decode(path, "0:a", wide ? "-f s16le" : "-f u8");
        EXPECT_EQ(samples.exitCode, 0);
        EXPECT_EQ(samples.err, "");
        EXPECT_EQ(FirstDifference(samples.out, file.pcm, file.pcm.size() + 1), "");
    }
    std::filesystem::remove(path);
}

// The pictures the writer promises, checked against the content it was asked for, so that a fault the
// writer's planes share with its file (swapped channels, say) cannot pass.
TEST_P(RplCrossCheck, IntendedPicturesShowTheContentWithinTheCodecsQuantisation) {
    const CrossCheckCase& c = GetParam();
    const RplMovie movie = c.Movie();
    RplFile file;
    std::string error;
    ASSERT_TRUE(BuildRpl(movie, file, error)) << error;
    ASSERT_EQ(file.intendedPlanes.size(), FrameBytes(c) * movie.frames.size());

    for (size_t f = 0; f < movie.frames.size(); ++f) {
        const RgbImage image = RenderFrame(movie.frames[f], c.width, c.height, static_cast<int>(f));
        const uint8_t* planes = &file.intendedPlanes[f * FrameBytes(c)];
        auto rgbAt = [&](int x, int y) {
            const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * c.width + x) * 3];
            return Rgb{p[0], p[1], p[2]};
        };
        if (c.codec == E124) {
            // Five bits per channel: within half a step of 255 / 31.
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    const size_t at = (static_cast<size_t>(y) * c.width + x) * 2;
                    const unsigned v = planes[at] | (planes[at + 1] << 8);
                    const Rgb want = rgbAt(x, y);
                    const double got[3] = {((v >> 10) & 31) * 255.0 / 31, ((v >> 5) & 31) * 255.0 / 31,
                                           (v & 31) * 255.0 / 31};
                    const int wanted[3] = {want.r, want.g, want.b};
                    for (int k = 0; k < 3; ++k) {
                        ASSERT_LE(std::abs(got[k] - wanted[k]), 255.0 / 62 + 1e-9)
                            << "frame " << f << " pixel " << x << "," << y << " channel " << k;
                    }
                }
            }
        } else {
            // Per 2 x 2 block: luma in steps of 4 (within 2 of the block's mean); chroma on a scale from
            // 20 to 228 whose widest step is 8 (within 4, plus rounding, of the clipped mean).
            const size_t lumaSize = static_cast<size_t>(c.width) * c.height;
            for (int by = 0; by < c.height / 2; ++by) {
                for (int bx = 0; bx < c.width / 2; ++bx) {
                    double meanY = 0, meanU = 0, meanV = 0;
                    for (int j = 0; j < 4; ++j) {
                        const StudioColour studio = StudioOf(rgbAt(bx * 2 + j % 2, by * 2 + j / 2));
                        meanY += studio.y / 4.0;
                        meanU += studio.cb / 4.0;
                        meanV += studio.cr / 4.0;
                    }
                    for (int j = 0; j < 4; ++j) {
                        const uint8_t y = planes[static_cast<size_t>(by * 2 + j / 2) * c.width + bx * 2 + j % 2];
                        ASSERT_LE(std::abs(y - meanY), 2.0) << "frame " << f << " block " << bx << "," << by;
                    }
                    const size_t chromaAt = static_cast<size_t>(by) * (c.width / 2) + bx;
                    const uint8_t u = planes[lumaSize + chromaAt], v = planes[lumaSize * 5 / 4 + chromaAt];
                    ASSERT_LE(std::abs(u - std::clamp(meanU, 20.0, 228.0)), 4.5)
                        << "frame " << f << " block " << bx << "," << by;
                    ASSERT_LE(std::abs(v - std::clamp(meanV, 20.0, 228.0)), 4.5)
                        << "frame " << f << " block " << bx << "," << by;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RplCrossCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CrossCheckCase>& info) { return info.param.name; });

TEST(RplwriteProgram, WritesAMovieWhosePlanesAndSoundFilesMatchFfmpegsDecode) {
    ASSERT_EQ(ffmpegtools::MissingTools(), "");
    const std::string movie = TempPath("rplwrite_cli.rpl"), planes = TempPath("rplwrite_cli.yuv"),
                      pcm = TempPath("rplwrite_cli.pcm");
    const auto run = ffmpegtools::RunCommand(std::string(RPLWRITE_PATH) + " " + movie +
                                             " --codec 130 --size 48x32 --rate 12.5 --frames 3 --content bars"
                                             " --content split-tb:FF0000,00FF00 --sound 22050:16:2:tone440 --planes " +
                                             planes + " --pcm " + pcm);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto readAll = [](const std::string& path) {
        std::vector<uint8_t> bytes(std::filesystem::file_size(path));
        FILE* f = fopen(path.c_str(), "rb");
        EXPECT_EQ(fread(bytes.data(), 1, bytes.size(), f), bytes.size());
        fclose(f);
        return bytes;
    };
    const auto pictures = ffmpegtools::Decode(movie, "0:v", "-f rawvideo -pix_fmt yuv420p");
    EXPECT_EQ(pictures.err, "");
    EXPECT_EQ(FirstDifference(pictures.out, readAll(planes), 48 * 32 * 3 / 2), "");
    EXPECT_EQ(pictures.out.size(), 3u * 48 * 32 * 3 / 2);
    const auto samples = ffmpegtools::Decode(movie, "0:a", "-f s16le");
    EXPECT_EQ(samples.err, "");
    EXPECT_EQ(FirstDifference(samples.out, readAll(pcm), 1u << 30), "");
    EXPECT_EQ(samples.out.size(), 5292u * 2 * 2) << "3 frames at 12.5 per second are 0.24 s of sound";
    for (const auto& path : {movie, planes, pcm})
        std::filesystem::remove(path);
}

}  // namespace
