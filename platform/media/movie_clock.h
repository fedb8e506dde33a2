// A movie's clock: seconds of movie time, led by the sound the device has played while there is sound to play,
// and by the system's monotonic clock otherwise.
//
// The sound's position moves a device buffer at a time; wall time fills in between its steps, so that a frame
// falls due as its sound is heard rather than a buffer later. A device that stalls leaves the clock running on
// wall time from where its sound stood, and a device that plays slow is followed, a step behind at most. The clock
// never goes back: when the sound resumes behind it, it waits for the sound.
#pragma once

#include <optional>

namespace media {

// The system's monotonic clock in seconds, or a test's (movie_clock_testing.h).
double SystemSeconds();
// Waits `seconds` on that clock.
void WaitSeconds(double seconds);

class MovieClock {
public:
    // Runs the clock from `at` seconds of movie time, wherever it stood before. `now`, here and below: the
    // moment on the system's clock.
    void Start(double at, double now = SystemSeconds());
    // Runs the clock on from where it stopped; the stopped time does not count.
    void Resume(double now = SystemSeconds());
    // Stops the clock where it stands.
    void Stop(double now = SystemSeconds());
    bool Running() const { return running_; }
    // The sound is ahead of the pictures it goes with by this much, as a device's output delay makes it.
    void SetSoundLead(double seconds) { soundLead_ = seconds; }

    // Where the movie stands, in seconds. `soundPlayed`: the seconds of sound the device has played, while sound
    // plays; nothing otherwise.
    double Seconds(std::optional<double> soundPlayed, double now = SystemSeconds());

private:
    bool running_ = false;
    double anchor_ = 0;    // movie time at anchorAt_
    double anchorAt_ = 0;  // on the system's clock
    std::optional<double> lastSound_;
    double soundLead_ = 0;
    double lastReading_ = 0;
    bool read_ = false;  // lastReading_ holds a reading since the clock was last started
};

}  // namespace media
