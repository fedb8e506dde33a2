// Pacing: frames fall due on the movie's clock, a pass keeps to the movie's length, pauses stop the clock,
// and skipping stops short of the last frame so the program's end test still fires.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "test_movies.h"

namespace {

using namespace binkw32_test;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void SleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The program's way of waiting: poll, sleeping 1 ms between polls.
void WaitUntilDue(HBINK movie) {
    while (BinkWait(movie) != 0)
        SleepSeconds(0.001);
}

enum class Sound { None, Disk, NoDevice };

struct ClockCase {
    const char* name;
    Sound sound;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class MovieClock : public testing::TestWithParam<ClockCase> {
protected:
    HBINK Open(int frames, uint32_t rate) {
        const Sound sound = GetParam().sound;
        if (sound == Sound::Disk)
            UseDiskAudio(audioFile.Path());
        if (sound == Sound::NoDevice)
            UseNoAudioDevice();
        BinkSetSoundSystem(sound == Sound::None ? nullptr : reinterpret_cast<void*>(&BinkOpenDirectSound), 0);
        file.Write(moviewriters::MakeBikMovie(SolidPlan(32, 32, frames, rate, 440)).file);
        movie = BinkOpen(file.Path().c_str(), 0x4000);
        return movie;
    }
    void TearDown() override {
        if (movie != nullptr)
            BinkClose(movie);
    }

    TempFile file{"clock.bik"};
    TempFile audioFile{"clock.raw"};
    HBINK movie = nullptr;
};

TEST_P(MovieClock, AWholePassTakesFrameCountOverRateSecondsWithNoFrameEarlyOrSkipped) {
    constexpr int kFrames = 10;
    constexpr double kFrame = 0.1;
    ASSERT_NE(Open(kFrames, 10), nullptr);
    Clock::time_point start;
    for (int i = 0; i < kFrames; ++i) {
        WaitUntilDue(movie);
        if (i == 0)
            start = Clock::now();
        EXPECT_GE(SecondsSince(start), i * kFrame - kFrame) << "frame " << i + 1 << " came early";
        BinkDoFrame(movie);
        EXPECT_EQ(BinkShouldSkip(movie), 0) << "frame " << i + 1 << " was taken on time";
        BinkNextFrame(movie);
    }
    // The next pass's first frame falls due when this pass has run its length.
    WaitUntilDue(movie);
    EXPECT_NEAR(SecondsSince(start), kFrames * kFrame, kFrame);
}

TEST_P(MovieClock, APauseHoldsTheNextFrameAndItsTimeDoesNotCount) {
    ASSERT_NE(Open(5, 10), nullptr);
    BinkDoFrame(movie);
    BinkNextFrame(movie);
    EXPECT_NE(BinkPause(movie, 1), 0);
    SleepSeconds(0.3);  // frame 2 would have been due after 0.1 s
    EXPECT_NE(BinkWait(movie), 0);
    EXPECT_EQ(BinkShouldSkip(movie), 0);
    EXPECT_EQ(BinkPause(movie, 0), 0);
    const Clock::time_point resumed = Clock::now();
    EXPECT_NE(BinkWait(movie), 0);
    WaitUntilDue(movie);
    EXPECT_LT(SecondsSince(resumed), 0.1 + 0.1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, MovieClock,
                         testing::Values(ClockCase{"SystemClock", Sound::None},
                                         ClockCase{"SoundClockOnSdlDiskAudio", Sound::Disk},
                                         ClockCase{"NoAudioDeviceFallsBackToSystemClock", Sound::NoDevice}),
                         [](const auto& info) { return std::string(info.param.name); });

class FallingBehind : public testing::TestWithParam<int> {};

// The program's pass: decode, skip while told to, advance; it ends on currentFrame == frameCount.
TEST_P(FallingBehind, SkipsStopShortOfTheLastFrameSoTheEndTestFires) {
    const uint32_t frames = static_cast<uint32_t>(GetParam());
    TempFile file("behind.bik");
    file.Write(moviewriters::MakeBikMovie(SolidPlan(16, 16, GetParam(), 50)).file);
    BinkSetSoundSystem(nullptr, 0);
    HBINK movie = BinkOpen(file.Path().c_str(), 0x4000);
    ASSERT_NE(movie, nullptr);
    uint32_t skips = 0;
    for (uint32_t pass = 1;; ++pass) {
        ASSERT_LE(pass, frames) << "the end test never fired";
        WaitUntilDue(movie);
        BinkDoFrame(movie);
        if (pass == 1)
            SleepSeconds(frames / 50.0 + 0.1);  // a hitch long enough for the whole movie to fall due
        while (BinkShouldSkip(movie) != 0) {
            BinkNextFrame(movie);
            ++skips;
            ASSERT_LT(movie->currentFrame, frames) << "skipped onto the last frame";
            BinkDoFrame(movie);
        }
        BinkNextFrame(movie);
        if (movie->currentFrame == frames)
            break;
    }
    EXPECT_EQ(skips, frames > 2 ? frames - 2 : 0);
    BinkClose(movie);
}

INSTANTIATE_TEST_SUITE_P(FrameCounts, FallingBehind, testing::Values(1, 2, 3, 20));

}  // namespace
