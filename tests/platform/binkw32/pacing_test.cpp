// Pacing: frames fall due on the movie's clock, the sound's while it plays, pauses stop it, and skipping stops
// short of the last frame so the program's end test still fires.
//
// Every answer of BinkWait and BinkShouldSkip is checked against where the library's clock can stand at that call,
// bracketed from what the test sees around it: the wall time since the first BinkDoFrame less the paused time, and
// while sound plays, the sound the device has taken. A busy machine widens the bracket; it cannot make a library that
// keeps time fail, while one a tenth too slow or too fast answers outside it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "sound_pipe.h"
#include "test_movies.h"

namespace {

using namespace binkw32_test;
using platform_test::SoundPipe;
using Clock = std::chrono::steady_clock;

constexpr double kTrackSampleRate = 22050;  // the test movies' mono tone track
// The stand-in counts the sound played in whole device buffers, of 1024 sample frames at the most.
constexpr double kDeviceBufferSeconds = 1024 / kTrackSampleRate;
// SDL's disk device may run up to 1 % fast, its wait per buffer being whole milliseconds.
constexpr double kSoundDeviceLead = 0.02;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void SleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The program draws each frame but the last two (it ends on the last number); the first and the last it draws are
// never passed over, nor the last, whose number ends it.
bool NeverSkipped(uint32_t frame, uint32_t frameCount) { return frame == 1 || frame + 2 >= frameCount; }

// One movie driven through the program's calls, each answer checked against the bracket of the library's clock.
class Pacer {
public:
    Pacer(HBINK movie, double frameSeconds, const SoundPipe* sound)
        : movie_(movie), frameSeconds_(frameSeconds), sound_(sound) {}

    // The program's way of waiting: poll, sleeping 1 ms between polls.
    void WaitUntilDue() {
        for (;;) {
            const Clock::time_point before = Clock::now();
            const int64_t heard = Heard();
            const bool wait = BinkWait(movie_) != 0;
            const Clock::time_point after = Clock::now();
            if (started_) {
                const Bracket clock = Around(before, after, heard);
                if (wait && clock.earliest >= Due())
                    Fault("was held back though due", clock);
                if (!wait && clock.latest < Due())
                    Fault("came early", clock);
            }
            if (!wait)
                return;
            SleepSeconds(0.001);
        }
    }

    // The program's decode: BinkDoFrame, then while told to skip, advance and decode again; then advance.
    void Decode() {
        DoFrame();
        for (;;) {
            const Clock::time_point before = Clock::now();
            const int64_t heard = Heard();
            const bool skip = BinkShouldSkip(movie_) != 0;
            const Bracket clock = Around(before, Clock::now(), heard);
            const bool neverSkipped = NeverSkipped(movie_->currentFrame, movie_->frameCount);
            if (skip && (clock.latest - Due() <= frameSeconds_ || neverSkipped))
                Fault("was skipped though not a whole frame behind, or the first or one of the last two", clock);
            if (!skip && !neverSkipped && clock.earliest - Due() > frameSeconds_)
                Fault("was not skipped though more than a whole frame behind", clock);
            if (!skip)
                break;
            NextFrame();
            DoFrame();
        }
        NextFrame();
    }

    // A whole pass of `frames` frames as the program plays it, until the next pass's first frame falls due.
    void PlayPass(int frames) {
        while (sequence_ < frames) {
            WaitUntilDue();
            Decode();
        }
        WaitUntilDue();
    }

    void Pause(bool pause) {
        const Clock::time_point before = Clock::now();
        EXPECT_EQ(BinkPause(movie_, pause ? 1 : 0), pause ? 1 : 0);
        const Clock::time_point after = Clock::now();
        if (pause) {
            pausedBefore_ = before;
            pausedAfter_ = after;
        } else {
            pausedLeast_ += Seconds(before - pausedAfter_);
            pausedMost_ += Seconds(after - pausedBefore_);
        }
    }

    // Wall seconds from the first BinkDoFrame to now, at least.
    double SecondsPlayed() const { return Seconds(Clock::now() - startedAfter_); }
    Clock::time_point StartedBefore() const { return startedBefore_; }
    int faults = 0;

private:
    struct Bracket {
        double earliest, latest;
    };

    void DoFrame() {
        const Clock::time_point before = Clock::now();
        BinkDoFrame(movie_);
        if (!started_) {
            started_ = true;
            startedBefore_ = before;
            startedAfter_ = Clock::now();
        }
    }

    void NextFrame() {
        BinkNextFrame(movie_);
        ++sequence_;
    }

    // When the current frame falls due on the movie's clock: frames played since open, every pass counted.
    double Due() const { return sequence_ * frameSeconds_; }

    int64_t Heard() const { return sound_ != nullptr ? sound_->SamplesHeard() : 0; }

    Bracket Around(Clock::time_point before, Clock::time_point after, int64_t heard) const {
        const double wallEarliest = Seconds(before - startedAfter_) - pausedMost_;
        const double wallLatest = Seconds(after - startedBefore_) - pausedLeast_;
        if (sound_ == nullptr)
            return {wallEarliest, wallLatest};
        // The clock follows the sound taken, less the buffer in play; between the device's steps it runs on wall
        // time, and a step may come at once when the device resumes.
        return {heard / kTrackSampleRate * (1 - kSoundDeviceLead) - 2 * kDeviceBufferSeconds,
                wallLatest * (1 + kSoundDeviceLead) + kDeviceBufferSeconds};
    }

    void Fault(const char* what, const Bracket& clock) {
        if (faults++ == 0)
            ADD_FAILURE() << "frame " << sequence_ + 1 << ", due at " << Due() << " s, " << what
                          << ": the movie's clock stood between " << clock.earliest << " and " << clock.latest << " s";
    }

    HBINK movie_;
    double frameSeconds_;
    const SoundPipe* sound_;
    bool started_ = false;
    Clock::time_point startedBefore_, startedAfter_, pausedBefore_, pausedAfter_;
    double pausedLeast_ = 0, pausedMost_ = 0;
    int sequence_ = 0;
};

enum class Sound { None, Disk, NoDevice };

struct ClockCase {
    const char* name;
    Sound sound;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class MovieClock : public testing::TestWithParam<ClockCase> {
protected:
    Pacer Open(int frames, uint32_t rate, double soundHeldSeconds = 0) {
        const Sound sound = GetParam().sound;
        if (sound == Sound::Disk)
            pipe = std::make_unique<SoundPipe>();
        if (sound == Sound::NoDevice)
            UseNoAudioDevice();
        BinkSetSoundSystem(sound == Sound::None ? nullptr : reinterpret_cast<void*>(&BinkOpenDirectSound), 0);
        file.Write(moviewriters::MakeBikMovie(SolidPlan(32, 32, frames, rate, 440)).file);
        movie = BinkOpen(file.Path().c_str(), 0x4000);
        if (movie != nullptr && pipe != nullptr)
            pipe->Start(soundHeldSeconds);
        return Pacer(movie, 1.0 / rate, pipe.get());
    }

    void TearDown() override {
        if (pipe != nullptr)
            pipe->Release();
        if (movie != nullptr)
            BinkClose(movie);
    }

    TempFile file{"clock.bik"};
    std::unique_ptr<SoundPipe> pipe;
    HBINK movie = nullptr;
};

TEST_P(MovieClock, EveryFrameOfAWholePassFallsDueOnTheMoviesClockNoneEarlyNoneLate) {
    constexpr int kFrames = 40;
    Pacer pacer = Open(kFrames, 20);
    ASSERT_NE(movie, nullptr);
    // The next pass's first frame falls due when this pass has run its length, 2 s.
    pacer.PlayPass(kFrames);
    EXPECT_EQ(pacer.faults, 0);
    EXPECT_EQ(movie->currentFrame, 1u);
}

TEST_P(MovieClock, APauseHoldsTheNextFrameAndItsTimeDoesNotCount) {
    Pacer pacer = Open(5, 10);
    ASSERT_NE(movie, nullptr);
    pacer.WaitUntilDue();
    pacer.Decode();
    pacer.Pause(true);
    SleepSeconds(0.3);  // frame 2 would have been due after 0.1 s
    EXPECT_NE(BinkWait(movie), 0);
    EXPECT_EQ(BinkShouldSkip(movie), 0);
    pacer.Pause(false);
    EXPECT_NE(BinkWait(movie), 0) << "the paused time counted";
    pacer.WaitUntilDue();
    pacer.Decode();
    pacer.WaitUntilDue();
    EXPECT_EQ(pacer.faults, 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, MovieClock,
                         testing::Values(ClockCase{"SystemClock", Sound::None},
                                         ClockCase{"SoundClockOnSdlDiskAudio", Sound::Disk},
                                         ClockCase{"NoAudioDeviceFallsBackToSystemClock", Sound::NoDevice}),
                         [](const auto& info) { return std::string(info.param.name); });

class SoundClock : public MovieClock {};

// A device that stops taking sound for a while: the pictures end up as late as the sound, not on the wall clock.
TEST_P(SoundClock, PicturesKeepToTheSoundWhenTheDeviceFallsBehind) {
    constexpr int kFrames = 20;
    constexpr uint32_t kRate = 20;
    constexpr double kHeldSeconds = 0.8;
    Pacer pacer = Open(kFrames, kRate, kHeldSeconds);
    ASSERT_NE(movie, nullptr);
    pacer.PlayPass(kFrames);
    EXPECT_EQ(pacer.faults, 0);
    // While nobody reads, SDL's disk device can still take what its own buffer, the C library's and the pipe hold.
    const double takenWhileHeld = (2 * 4096 + pipe->Capacity()) / 2 / kTrackSampleRate;
    const double held = Seconds(pipe->ReleasedAt() - pacer.StartedBefore());
    EXPECT_GE(pacer.SecondsPlayed() - static_cast<double>(kFrames) / kRate, held - takenWhileHeld)
        << "the pass took " << pacer.SecondsPlayed() << " s with the sound held back " << held << " s";
}

INSTANTIATE_TEST_SUITE_P(Clocks, SoundClock, testing::Values(ClockCase{"SdlDiskAudioHeldBack", Sound::Disk}),
                         [](const auto& info) { return std::string(info.param.name); });

class FallingBehind : public testing::TestWithParam<int> {};

// The program's pass: decode, skip while told to, advance, draw unless the number reached is the last, on which it
// ends. Far behind from the first frame on, it still draws the first and the last it draws, and ends.
TEST_P(FallingBehind, SkipsPassOverNeitherTheFirstNorTheLastFrameDrawnAndTheEndTestFires) {
    const uint32_t frames = static_cast<uint32_t>(GetParam());
    TempFile file("behind.bik");
    file.Write(moviewriters::MakeBikMovie(SolidPlan(16, 16, GetParam(), 50)).file);
    BinkSetSoundSystem(nullptr, 0);
    HBINK movie = BinkOpen(file.Path().c_str(), 0x4000);
    ASSERT_NE(movie, nullptr);
    uint32_t skips = 0;
    std::vector<uint32_t> drawn;
    for (uint32_t pass = 1;; ++pass) {
        ASSERT_LE(pass, frames) << "the end test never fired";
        while (BinkWait(movie) != 0)
            SleepSeconds(0.001);
        BinkDoFrame(movie);
        if (pass == 1)
            SleepSeconds(frames / 50.0 + 0.1);  // a hitch long enough for the whole movie to fall due
        while (BinkShouldSkip(movie) != 0) {
            BinkNextFrame(movie);
            ++skips;
            ASSERT_LT(movie->currentFrame, frames) << "skipped onto the last frame";
            BinkDoFrame(movie);
        }
        const uint32_t decoded = movie->currentFrame;
        BinkNextFrame(movie);
        if (movie->currentFrame == frames)
            break;
        drawn.push_back(decoded);
    }
    // Every frame between the first and the last drawn is passed over.
    EXPECT_EQ(skips, frames > 4 ? frames - 4 : 0);
    if (frames > 2) {
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.front(), 1u);
        EXPECT_EQ(drawn.back(), frames - 2);
    } else {
        EXPECT_TRUE(drawn.empty());
    }
    BinkClose(movie);
}

INSTANTIATE_TEST_SUITE_P(FrameCounts, FallingBehind, testing::Values(1, 2, 3, 4, 5, 20));

}  // namespace
