#include "playback_clock.h"

#include <algorithm>
#include <chrono>

#include "binkw32/binkw32_testing.h"

namespace {

double (*testClock)() = nullptr;

double SystemSeconds() {
    if (testClock != nullptr)
        return testClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void PaceBinkMoviesOnClock(double (*seconds)()) { testClock = seconds; }

namespace binkw32 {

void PlaybackClock::Start() {
    if (started_)
        return;
    started_ = true;
    start_ = SystemSeconds();
    if (paused_)
        pausedAt_ = start_;
}

void PlaybackClock::SetPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    if (!started_)
        return;
    if (paused)
        pausedAt_ = SystemSeconds();
    else
        pausedTotal_ += SystemSeconds() - pausedAt_;
}

double PlaybackClock::WallSeconds() const {
    if (!started_)
        return 0;
    const double now = paused_ ? pausedAt_ : SystemSeconds();
    return now - start_ - pausedTotal_;
}

double PlaybackClock::Seconds(std::optional<double> sound) {
    const double wall = WallSeconds();
    // A test's clock stands for the sound's too.
    if (testClock != nullptr)
        sound.reset();
    // The sound position moves in device-buffer steps; wall time fills in between the steps.
    if (sound && sound != lastSound_)
        soundLead_ = *sound - wall;
    lastSound_ = sound;
    lastResult_ = std::max(lastResult_, wall + soundLead_);
    return lastResult_;
}

}  // namespace binkw32
