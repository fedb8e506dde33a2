// Decoding: every frame's planes arrive through the published addresses and pitches, as the writer intends.
#include <gtest/gtest.h>

#include "ffmpeg_shells.h"
#include "test_movies.h"

namespace {

using namespace binkw32_test;

constexpr uint8_t kUntouched = 0xEE;

// Texture-like memory: rows wider than the plane, and a spare row below it, all pre-filled.
struct PaddedPlane {
    PaddedPlane(uint32_t width, uint32_t height)
        : width(width),
          height(height),
          pitch(width + 19),
          bytes(static_cast<size_t>(pitch) * (height + 1), kUntouched) {}

    PlaneSlot Slot() { return {0, bytes.data(), pitch}; }

    testing::AssertionResult Holds(const std::vector<uint8_t>& expected) const {
        for (uint32_t y = 0; y <= height; ++y)
            for (uint32_t x = 0; x < pitch; ++x) {
                const bool inside = x < width && y < height;
                const uint8_t want = inside ? expected[static_cast<size_t>(y) * width + x] : kUntouched;
                const uint8_t got = bytes[static_cast<size_t>(y) * pitch + x];
                if (got != want)
                    return testing::AssertionFailure()
                           << "byte (" << x << ", " << y << ") is " << int(got) << ", expected " << int(want);
            }
        return testing::AssertionSuccess();
    }
    bool Untouched() const {
        return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == kUntouched; });
    }

    uint32_t width, height, pitch;
    std::vector<uint8_t> bytes;
};

struct Planes {
    explicit Planes(const FrameBufferDescriptor& d)
        : y(d.yaWidth, d.yaHeight),
          cr(d.chromaWidth, d.chromaHeight),
          cb(d.chromaWidth, d.chromaHeight),
          a(d.yaWidth, d.yaHeight) {}
    void Publish(FrameBufferDescriptor& d) {
        d.buffers[0].planes[PlaneY] = y.Slot();
        d.buffers[0].planes[PlaneCr] = cr.Slot();
        d.buffers[0].planes[PlaneCb] = cb.Slot();
        d.buffers[0].planes[PlaneA] = a.Slot();
    }
    PaddedPlane y, cr, cb, a;
};

struct Case {
    const char* name;
    moviewriters::BikMoviePlan plan;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

moviewriters::BikMoviePlan Plan(int width, int height, std::vector<moviewriters::FrameContent> frames, bool alpha,
                                double toneHz) {
    moviewriters::BikMoviePlan plan;
    plan.width = width;
    plan.height = height;
    plan.frames = std::move(frames);
    plan.withAlpha = alpha;
    if (toneHz > 0)
        plan.sound = {true, 22050, toneHz};
    return plan;
}

std::vector<Case> Cases() {
    return {
        {"SolidColours64x48", Plan(64, 48, {Solid(kRed), Solid(kGreen), Solid(kBlue)}, false, 0)},
        {"SplitFrames100x60WithTone",
         Plan(100, 60, {Split(kRed, kBlue), Split(kGrey, kGreen), Solid(kBlue)}, false, 440)},
        {"OddSize33x17WithAlpha",
         Plan(33, 17, {Split(kGreen, kRed, 0), Solid(kBlue, 128), Split(kBlue, kGrey, 255)}, true, 0)},
    };
}

class DecodeMovie : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        BinkSetSoundSystem(nullptr, 0);
        written = moviewriters::MakeBikMovie(GetParam().plan);
        file.Write(written.file);
        movie = BinkOpen(file.Path().c_str(), 0x4000);
        ASSERT_NE(movie, nullptr);
        BinkGetFrameBuffersInfo(movie, &descriptor);
    }
    void TearDown() override {
        if (movie != nullptr)
            BinkClose(movie);
    }
    testing::AssertionResult FrameArrived(Planes& planes, int index) {
        const ExpectedPicture expected = ExpectedFrame(GetParam().plan, written, index);
        for (auto [plane, want, name] : {std::tuple{&planes.y, &expected.y, "Y"},
                                         {&planes.cr, &expected.cr, "Cr"},
                                         {&planes.cb, &expected.cb, "Cb"}}) {
            if (auto held = plane->Holds(*want); !held)
                return held << " in the " << name << " plane of frame " << index + 1;
        }
        if (GetParam().plan.withAlpha)
            return planes.a.Holds(expected.a) << " in the A plane of frame " << index + 1;
        if (!planes.a.Untouched())
            return testing::AssertionFailure() << "A plane written for a movie without alpha";
        return testing::AssertionSuccess();
    }

    TempFile file{std::string(GetParam().name) + ".bik"};
    moviewriters::BikMovie written;
    HBINK movie = nullptr;
    FrameBufferDescriptor descriptor{};
};

TEST_P(DecodeMovie, EveryFrameArrivesInPaddedPlanesAsWritten) {
    const int frames = static_cast<int>(GetParam().plan.frames.size());
    for (int i = 0; i < frames; ++i) {
        ASSERT_EQ(movie->currentFrame, static_cast<uint32_t>(i + 1));
        Planes planes(descriptor);
        planes.Publish(descriptor);
        BinkRegisterFrameBuffers(movie, &descriptor);
        BinkDoFrame(movie);
        EXPECT_TRUE(FrameArrived(planes, i));
        BinkNextFrame(movie);
    }
}

TEST_P(DecodeMovie, AfterTheLastFrameTheMovieStartsOverAtFrameOne) {
    for (size_t i = 0; i < GetParam().plan.frames.size(); ++i) {
        BinkDoFrame(movie);
        BinkNextFrame(movie);
    }
    EXPECT_EQ(movie->currentFrame, 1u);
    Planes planes(descriptor);
    planes.Publish(descriptor);
    BinkRegisterFrameBuffers(movie, &descriptor);
    BinkDoFrame(movie);
    EXPECT_TRUE(FrameArrived(planes, 0));
}

TEST_P(DecodeMovie, ANullAddressSkipsItsPlane) {
    Planes planes(descriptor);
    planes.Publish(descriptor);
    descriptor.buffers[0].planes[PlaneY].address = nullptr;
    descriptor.buffers[0].planes[PlaneCb].address = nullptr;
    BinkRegisterFrameBuffers(movie, &descriptor);
    BinkDoFrame(movie);
    const ExpectedPicture expected = ExpectedFrame(GetParam().plan, written, 0);
    EXPECT_TRUE(planes.y.Untouched());
    EXPECT_TRUE(planes.cb.Untouched());
    EXPECT_TRUE(planes.cr.Holds(expected.cr));
}

// Each picture is decoded into the shell of one played before, and each packet read into the library's own: however
// long a movie plays, it makes no more frame and packet shells than it holds at once (a queue of at most six
// pictures, the one shown, the one being decoded and a spare) and none per frame.
TEST(LongPlaying, MakesNoFrameOrPacketShellsPerFrame) {
    TempFile file("long-playing.bik");
    file.Write(moviewriters::MakeBikMovie(SolidPlan(64, 48, 40, 30, 440)).file);
    TempFile audio("long-playing.raw");
    UseDiskAudio(audio.Path());
    BinkSetSoundSystem(reinterpret_cast<void*>(&BinkOpenDirectSound), 0);
    HBINK movie = BinkOpen(file.Path().c_str(), 0x4000);
    ASSERT_NE(movie, nullptr);
    FrameBufferDescriptor descriptor{};
    BinkGetFrameBuffersInfo(movie, &descriptor);
    Planes planes(descriptor);
    planes.Publish(descriptor);
    BinkRegisterFrameBuffers(movie, &descriptor);
    const int64_t atOpen = platform_test::FfmpegShellsMade();
    for (int frame = 0; frame < 3 * 40; ++frame) {
        BinkDoFrame(movie);
        BinkNextFrame(movie);
    }
    EXPECT_LE(platform_test::FfmpegShellsMade() - atOpen, 6 + 3) << "in three passes of 40 frames";
    BinkClose(movie);
}

INSTANTIATE_TEST_SUITE_P(Movies, DecodeMovie, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
