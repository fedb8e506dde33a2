#include "media/movie_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "media/movie_clock_testing.h"

namespace {

double (*testClock)() = nullptr;
void (*testSleep)(double) = nullptr;

}  // namespace

void PaceMoviesOnClock(double (*seconds)(), void (*sleep)(double seconds)) {
    testClock = seconds;
    testSleep = sleep;
}

namespace media {

double SystemSeconds() {
    if (testClock != nullptr)
        return testClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void WaitSeconds(double seconds) {
    if (testSleep != nullptr)
        testSleep(seconds);
    else
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void MovieClock::Start(double at, double now) {
    running_ = true;
    anchor_ = at;
    anchorAt_ = now;
    lastSound_.reset();
    read_ = false;
}

void MovieClock::Resume(double now) {
    if (running_)
        return;
    running_ = true;
    anchor_ = lastReading_;
    anchorAt_ = now;
    lastSound_.reset();
}

void MovieClock::Stop(double now) {
    if (!running_)
        return;
    Seconds(std::nullopt, now);
    running_ = false;
}

double MovieClock::Seconds(std::optional<double> soundPlayed, double now) {
    if (!running_)
        return lastReading_;
    // A test's clock stands for the sound's too.
    if (testClock != nullptr)
        soundPlayed.reset();
    if (soundPlayed && soundPlayed != lastSound_) {
        anchor_ = *soundPlayed - soundLead_;
        anchorAt_ = now;
    }
    lastSound_ = soundPlayed;
    const double reading = anchor_ + (now - anchorAt_);
    lastReading_ = read_ ? std::max(lastReading_, reading) : reading;
    read_ = true;
    return lastReading_;
}

}  // namespace media
