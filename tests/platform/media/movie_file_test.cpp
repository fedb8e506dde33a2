// Movie files: opened or refused, every picture decoded once and in order, the sound met on the way handed
// out, reading ahead for the sound without losing pictures, and winding back to the start; on BIK and RPL
// movies written by the project's writers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "bad_files.h"
#include "bik_writer.h"
#include "media/movie_file.h"
#include "media_test_support.h"
#include "rpl/rpl_writer.h"

namespace {

using namespace media_test;
using moviewriters::FrameContent;
using moviewriters::FrameKind;
using moviewriters::Rgb;

constexpr Rgb kColours[] = {{220, 30, 40}, {30, 200, 60}, {20, 40, 200}, {128, 128, 128}};

moviewriters::BikMoviePlan BikPlan(int frames, bool withSound) {
    moviewriters::BikMoviePlan plan;
    plan.width = 64;
    plan.height = 48;
    plan.rateNumerator = 10;
    for (int i = 0; i < frames; ++i)
        plan.frames.push_back({FrameKind::Solid, kColours[i % 4], kColours[i % 4], 255});
    if (withSound)
        plan.sound = {true, 22050, 440};
    return plan;
}

// The first luma byte of each picture a decoder must make of the movie.
std::vector<uint8_t> ExpectedLuma(const moviewriters::BikMoviePlan& plan, const moviewriters::BikMovie& movie) {
    const size_t luma = static_cast<size_t>(plan.width) * plan.height;
    const size_t picture = luma + 2 * static_cast<size_t>((plan.width + 1) / 2) * ((plan.height + 1) / 2);
    std::vector<uint8_t> first;
    for (size_t i = 0; i < plan.frames.size(); ++i)
        first.push_back(movie.pictures[i * picture]);
    return first;
}

// Decodes to the end; the first luma byte of each picture.
std::vector<uint8_t> DecodeAll(media::MovieFile& file) {
    std::vector<uint8_t> first;
    Block picture(av_frame_alloc());
    media::PictureResult result;
    while ((result = file.DecodePicture(*picture)) == media::PictureResult::Decoded)
        first.push_back(picture->data[0][0]);
    EXPECT_EQ(result, media::PictureResult::Ended);
    EXPECT_EQ(file.DecodePicture(*picture), media::PictureResult::Ended) << "an ended movie started again";
    return first;
}

TEST(MovieFile, DecodesEveryPictureOnceInOrderAndAgainAfterWindingBack) {
    const moviewriters::BikMoviePlan plan = BikPlan(6, false);
    const moviewriters::BikMovie written = moviewriters::MakeBikMovie(plan);
    TempFile file("pictures.bik");
    file.Write(written.file);

    const std::unique_ptr<media::MovieFile> movie = media::MovieFile::Open(file.Path(), {});
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->Video().width, 64);
    EXPECT_EQ(movie->Video().height, 48);
    EXPECT_FALSE(movie->IndexRunsPastEnd());
    EXPECT_EQ(DecodeAll(*movie), ExpectedLuma(plan, written));
    ASSERT_TRUE(movie->Rewind());
    EXPECT_EQ(DecodeAll(*movie), ExpectedLuma(plan, written));
}

TEST(MovieFile, HandsOutTheWholeSoundTrackOnlyToAListener) {
    const moviewriters::BikMoviePlan plan = BikPlan(10, true);  // one second
    TempFile file("sound.bik");
    file.Write(moviewriters::MakeBikMovie(plan).file);
    const std::unique_ptr<media::MovieFile> movie = media::MovieFile::Open(file.Path(), {});
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->OpenSound());
    ASSERT_NE(movie->Sound(), nullptr);
    EXPECT_EQ(movie->Sound()->sample_rate, 22050);

    EXPECT_EQ(DecodeAll(*movie).size(), 10u);  // no listener: the sound is passed over
    ASSERT_TRUE(movie->Rewind());
    int64_t frames = 0;
    movie->SetSoundListener([&frames](const AVFrame& block) { frames += block.nb_samples; });
    EXPECT_EQ(DecodeAll(*movie).size(), 10u);

    EXPECT_GE(frames, 22050);
    EXPECT_LT(frames, 22050 + 4096);
}

// `plan`'s pictures one a chunk, with a 22050 Hz mono tone, built and written to `file`; empty bytes when it cannot be
// built.
moviewriters::rpl::RplFile WriteWithTone(moviewriters::rpl::RplMovie& plan, TempFile& file) {
    plan.sound = moviewriters::rpl::PcmSound{22050, 1, 16, 440};
    plan.framesPerChunk = 1;
    moviewriters::rpl::RplFile rpl;
    std::string error;
    EXPECT_TRUE(moviewriters::rpl::BuildRpl(plan, rpl, error)) << error;
    file.Write(rpl.bytes);
    return rpl;
}

// Escape 124 pictures are RGB555: the first byte of each intended picture, as the decoder must show it.
std::vector<uint8_t> IntendedFirstBytes(const moviewriters::rpl::RplMovie& plan,
                                        const moviewriters::rpl::RplFile& rpl) {
    std::vector<uint8_t> expected;
    for (size_t i = 0; i < plan.frames.size(); ++i)
        expected.push_back(rpl.intendedPlanes[i * plan.width * plan.height * 2]);
    return expected;
}

TEST(MovieFile, ReadingAheadForSoundKeepsThePicturesForLater) {
    moviewriters::rpl::RplMovie plan;
    plan.width = 64;
    plan.height = 48;
    for (int i = 0; i < 15; ++i)  // one second
        plan.frames.push_back({FrameKind::Solid, kColours[i % 2], {}, 255});
    TempFile file("ahead.rpl");
    const moviewriters::rpl::RplFile rpl = WriteWithTone(plan, file);

    const std::unique_ptr<media::MovieFile> movie = media::MovieFile::Open(file.Path(), {.probeBytes = 0x200000});
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->OpenSound());
    int64_t frames = 0;
    movie->SetSoundListener([&frames](const AVFrame& block) { frames += block.nb_samples; });
    movie->ReadAhead([] { return false; });
    EXPECT_EQ(frames, 0) << "read although nothing was wanted";
    movie->ReadAhead([&frames] { return frames < 11025; });
    const int64_t readAhead = frames;
    EXPECT_GE(readAhead, 11025);
    EXPECT_LT(readAhead, 22050);

    EXPECT_EQ(DecodeAll(*movie), IntendedFirstBytes(plan, rpl));
    EXPECT_GE(frames, 22050);
}

// More pictures kept than the shells made at open, taken from and added to at once: the ring of kept packets grows
// while it wraps round, and every picture still comes once, in order.
TEST(MovieFile, ReadingFarAheadWhileDecodingKeepsEveryPictureInOrder) {
    moviewriters::rpl::RplMovie plan;
    plan.width = 32;
    plan.height = 16;
    for (int i = 0; i < 150; ++i) {  // ten seconds; a blue that differs from each of the 31 pictures before
        const Rgb colour{40, 80, static_cast<uint8_t>((i % 32) * 8)};
        plan.frames.push_back({FrameKind::Solid, colour, {}, 255});
    }
    TempFile file("far-ahead.rpl");
    const moviewriters::rpl::RplFile rpl = WriteWithTone(plan, file);
    const std::unique_ptr<media::MovieFile> movie = media::MovieFile::Open(file.Path(), {.probeBytes = 0x200000});
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->OpenSound());
    int64_t frames = 0;
    movie->SetSoundListener([&frames](const AVFrame& block) { frames += block.nb_samples; });

    std::vector<uint8_t> decoded;
    Block picture(av_frame_alloc());
    movie->ReadAhead([&frames] { return frames < 2 * 22050; });
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(movie->DecodePicture(*picture), media::PictureResult::Decoded);
        decoded.push_back(picture->data[0][0]);
    }
    movie->ReadAhead([] { return true; });
    EXPECT_GE(frames, 10 * 22050) << "the file was not read to its end";
    const std::vector<uint8_t> rest = DecodeAll(*movie);
    decoded.insert(decoded.end(), rest.begin(), rest.end());

    EXPECT_EQ(decoded, IntendedFirstBytes(plan, rpl));
}

// Pictures read ahead for the sound are of the pass they were read in: winding back drops them.
TEST(MovieFile, WindingBackDropsThePicturesReadAhead) {
    const moviewriters::BikMoviePlan plan = BikPlan(12, true);
    const moviewriters::BikMovie written = moviewriters::MakeBikMovie(plan);
    TempFile file("rewound.bik");
    file.Write(written.file);
    const std::unique_ptr<media::MovieFile> movie = media::MovieFile::Open(file.Path(), {});
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->OpenSound());
    int64_t frames = 0;
    movie->SetSoundListener([&frames](const AVFrame& block) { frames += block.nb_samples; });

    Block picture(av_frame_alloc());
    ASSERT_EQ(movie->DecodePicture(*picture), media::PictureResult::Decoded);
    movie->ReadAhead([&frames] { return frames < 22050; });
    ASSERT_GT(frames, 0) << "nothing was read ahead";
    ASSERT_TRUE(movie->Rewind());

    EXPECT_EQ(DecodeAll(*movie), ExpectedLuma(plan, written));
}

class OpenBadFile : public testing::TestWithParam<platform_test::BadFile> {};

TEST_P(OpenBadFile, GivesNoMovie) {
    TempFile file(std::string(GetParam().name) + ".bik");
    if (GetParam().bytes != nullptr)
        file.Write(GetParam().bytes());
    EXPECT_EQ(media::MovieFile::Open(file.Path(), {}), nullptr);
    EXPECT_EQ(media::MovieFile::Open(file.Path(), {.fileProtocolOnly = true}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, OpenBadFile, testing::ValuesIn(platform_test::NotMovies()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MovieFile, AFileCutInsideItsLastPictureIsSeenByItsIndex) {
    std::vector<uint8_t> bytes = moviewriters::MakeBikMovie(BikPlan(3, false)).file;
    ASSERT_GT(bytes.size(), 3u);
    bytes.erase(bytes.end() - 3, bytes.end());
    TempFile file("cut.bik");
    file.Write(bytes);
    const std::unique_ptr<media::MovieFile> movie = media::MovieFile::Open(file.Path(), {});
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->IndexRunsPastEnd());
}

TEST(MovieFile, OnlyALocalFileNameKeepsAColonFromNamingAProtocol) {
    TempFile file("clip:one.bik");
    file.Write(moviewriters::MakeBikMovie(BikPlan(2, false)).file);
    const std::filesystem::path path(file.Path());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(path.parent_path());
    const std::string relative = path.filename().string();

    const bool openedAsFile = media::MovieFile::Open(relative, {.fileProtocolOnly = true}) != nullptr;
    const bool openedAsProtocol = media::MovieFile::Open(relative, {}) != nullptr;
    std::filesystem::current_path(previous);

    EXPECT_TRUE(openedAsFile);
    EXPECT_FALSE(openedAsProtocol);
}

}  // namespace
