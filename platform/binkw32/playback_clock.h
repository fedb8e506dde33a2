// The movie's clock: wall time since the first frame without the paused spans, led by the sound while it plays.
#pragma once

#include <optional>

namespace binkw32 {

class PlaybackClock {
public:
    void Start();  // later calls do nothing
    bool Started() const { return started_; }
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // Movie time in seconds; `sound` is the sound's position while sound plays. Never goes backwards.
    double Seconds(std::optional<double> sound);

private:
    double WallSeconds() const;

    bool started_ = false;
    bool paused_ = false;
    double start_ = 0;  // seconds on the system's monotonic clock
    double pausedAt_ = 0;
    double pausedTotal_ = 0;
    std::optional<double> lastSound_;
    double soundLead_ = 0;  // sound position minus wall time, taken when the sound position last moved
    double lastResult_ = 0;
};

}  // namespace binkw32
