#include "playback_clock.h"

#include <algorithm>

namespace binkw32 {

void PlaybackClock::Start() {
    if (started_)
        return;
    started_ = true;
    start_ = Clock::now();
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
        pausedAt_ = Clock::now();
    else
        pausedTotal_ += Clock::now() - pausedAt_;
}

double PlaybackClock::WallSeconds() const {
    if (!started_)
        return 0;
    const Clock::time_point now = paused_ ? pausedAt_ : Clock::now();
    return std::chrono::duration<double>(now - start_ - pausedTotal_).count();
}

double PlaybackClock::Seconds(std::optional<double> sound) {
    const double wall = WallSeconds();
    // The sound position moves in device-buffer steps; wall time fills in between the steps.
    if (sound && sound != lastSound_)
        soundLead_ = *sound - wall;
    lastSound_ = sound;
    lastResult_ = std::max(lastResult_, wall + soundLead_);
    return lastResult_;
}

}  // namespace binkw32
