// Opening movies: the header fields and frame-buffer description of good movies, null for everything else.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "bad_files.h"
#include "media/movie_bounds.h"
#include "test_movies.h"

namespace {

using namespace binkw32_test;

struct GoodMovie {
    const char* name;
    int width, height, frames;
    bool alpha;
    double toneHz;
};

void PrintTo(const GoodMovie& c, std::ostream* os) { *os << c.name; }

class OpenGoodMovie : public testing::TestWithParam<GoodMovie> {};

TEST_P(OpenGoodMovie, ReportsSizeFrameCountAndOneBufferOfTheMoviesPlanes) {
    const GoodMovie& c = GetParam();
    moviewriters::BikMoviePlan plan = SolidPlan(c.width, c.height, c.frames, 25, c.toneHz);
    plan.withAlpha = c.alpha;
    TempFile file(std::string(c.name) + ".bik");
    file.Write(moviewriters::MakeBikMovie(plan).file);

    BinkSetSoundSystem(nullptr, 0);
    HBINK movie = BinkOpen(file.Path().c_str(), 0x4000);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->width, static_cast<uint32_t>(c.width));
    EXPECT_EQ(movie->height, static_cast<uint32_t>(c.height));
    EXPECT_EQ(movie->frameCount, static_cast<uint32_t>(c.frames));
    EXPECT_EQ(movie->currentFrame, 1u);

    FrameBufferDescriptor descriptor;
    std::memset(&descriptor, 0xA5, sizeof descriptor);
    BinkGetFrameBuffersInfo(movie, &descriptor);
    EXPECT_EQ(descriptor.bufferCount, 1);
    EXPECT_EQ(descriptor.yaWidth, static_cast<uint32_t>(c.width));
    EXPECT_EQ(descriptor.yaHeight, static_cast<uint32_t>(c.height));
    EXPECT_EQ(descriptor.chromaWidth, static_cast<uint32_t>((c.width + 1) / 2));
    EXPECT_EQ(descriptor.chromaHeight, static_cast<uint32_t>((c.height + 1) / 2));
    EXPECT_EQ(descriptor.currentIndex, 0u);
    const int32_t expected[2][PlaneCount] = {{1, 1, 1, c.alpha ? 1 : 0}, {0, 0, 0, 0}};
    for (int buffer = 0; buffer < 2; ++buffer)
        for (int plane = 0; plane < PlaneCount; ++plane)
            EXPECT_EQ(descriptor.buffers[buffer].planes[plane].allocate, expected[buffer][plane])
                << "buffer " << buffer << " plane " << plane;
    BinkClose(movie);
}

INSTANTIATE_TEST_SUITE_P(Movies, OpenGoodMovie,
                         testing::Values(GoodMovie{"Solid64x48", 64, 48, 3, false, 0},
                                         GoodMovie{"Split100x60WithTone", 100, 60, 5, false, 440},
                                         GoodMovie{"OddSize33x17WithAlpha", 33, 17, 2, true, 0},
                                         GoodMovie{"LargestAcceptedWidth", media::kLargestPictureSide, 8, 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

using platform_test::BadFile;

std::vector<uint8_t> GoodBytes() { return moviewriters::MakeBikMovie(SolidPlan(64, 48, 3, 25)).file; }

// The start of the first frame's data, from the frame index behind the 44-byte header (no sound tracks).
size_t FirstFrameOffset(const std::vector<uint8_t>& file) {
    uint32_t offset = 0;
    std::memcpy(&offset, file.data() + 44, sizeof offset);
    return offset & ~1u;  // the low bit marks a keyframe
}

std::vector<uint8_t> Cut(size_t size) {
    std::vector<uint8_t> file = GoodBytes();
    file.resize(size);
    return file;
}

std::vector<uint8_t> TooLarge(int width, int height) {
    return moviewriters::MakeBikMovie(SolidPlan(width, height, 1, 25)).file;
}

std::vector<uint8_t> ZeroWidth() {
    std::vector<uint8_t> file = GoodBytes();
    std::memset(file.data() + 20, 0, 4);  // the header's width field
    return file;
}

// What no library takes for a movie, and BIK movies spoilt.
std::vector<BadFile> BadBikFiles() {
    std::vector<BadFile> files = platform_test::NotMovies();
    files.insert(
        files.end(),
        {BadFile{"CutInsideTheHeader", [] { return Cut(20); }},
         BadFile{"CutInsideTheFrameIndex", [] { return Cut(50); }},
         BadFile{"CutBeforeTheFirstFrame", [] { return Cut(FirstFrameOffset(GoodBytes())); }},
         BadFile{"CutInsideTheFirstFrame", [] { return Cut(FirstFrameOffset(GoodBytes()) + 20); }},
         BadFile{"CutInsideTheLastFrame", [] { return Cut(GoodBytes().size() - 3); }}, BadFile{"ZeroWidth", ZeroWidth},
         BadFile{"WiderThanTheDeviceShows", [] { return TooLarge(media::kLargestPictureSide + 1, 8); }},
         BadFile{"TallerThanTheDeviceShows", [] { return TooLarge(8, media::kLargestPictureSide + 1); }}});
    return files;
}

class OpenBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(OpenBadFile, ReturnsNull) {
    const BadFile& c = GetParam();
    TempFile file(std::string(c.name) + ".bik");
    if (c.bytes != nullptr)
        file.Write(c.bytes());
    BinkSetSoundSystem(nullptr, 0);
    EXPECT_EQ(BinkOpen(file.Path().c_str(), 0x4000), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, OpenBadFile, testing::ValuesIn(BadBikFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpenBadFile, ReturnsNullForAFolderAndForNoName) {
    EXPECT_EQ(BinkOpen(std::filesystem::temp_directory_path().c_str(), 0x4000), nullptr);
    EXPECT_EQ(BinkOpen(nullptr, 0x4000), nullptr);
}

}  // namespace
