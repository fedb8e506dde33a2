// A movie's clock: seconds of movie time, led by the sound the device has played while there is sound to play,
// and by a monotonic clock otherwise: the system's, or a test's that the test moves on itself.
//
// The sound's position moves a device buffer at a time; wall time fills in between its steps, so that a frame
// falls due as its sound is heard rather than a buffer later. A device that stalls leaves the clock running on
// wall time from where its sound stood, and a device that plays slow is followed, a step behind at most. The clock
// never goes back: when the sound resumes behind it, it waits for the sound.
#pragma once

#include <optional>

namespace media {

// Where a movie's clock reads the time, and how a library waits on it.
struct TimeSource {
    double (*seconds)();           // monotonic, from any origin
    void (*wait)(double seconds);  // waits that long on this clock
    // The clock leads alone and the sound's played position is not read: a test's clock, moved on faster than the
    // sound a device plays in real time, would otherwise be held back to it.
    bool standsForSound;
};

// What the libraries pace their movies on: the system's monotonic clock, which the sound leads, or the one a test
// handed in (movie_clock_testing.h).
const TimeSource& MoviesTime();

class MovieClock {
public:
    // The clock reads `time` for its whole life.
    explicit MovieClock(const TimeSource& time) : time_(time) {}

    // Runs the clock from `at` seconds of movie time, wherever it stood before.
    void Start(double at);
    // Runs the clock on from where it stopped; the stopped time does not count.
    void Resume();
    // Stops the clock where it stands.
    void Stop();
    bool Running() const { return running_; }
    // The sound is ahead of the pictures it goes with by this much, as a device's output delay makes it.
    void SetSoundLead(double seconds) { soundLead_ = seconds; }

    // Where the movie stands, in seconds. `soundPlayed`: the seconds of sound the device has played, while sound
    // plays; nothing otherwise.
    double Seconds(std::optional<double> soundPlayed);

    // The time source the clock reads, for waiting on it.
    const TimeSource& Time() const { return time_; }

private:
    const TimeSource& time_;
    bool running_ = false;
    double anchor_ = 0;    // movie time at anchorAt_
    double anchorAt_ = 0;  // on time_
    std::optional<double> lastSound_;
    double soundLead_ = 0;
    double lastReading_ = 0;
    bool read_ = false;  // lastReading_ holds a reading since the clock was last started
};

}  // namespace media
