#include "media/movie_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "media/movie_clock_testing.h"

namespace media {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

constexpr TimeSource kSystemTime = {SteadySeconds, SleepSeconds, false};

const TimeSource* moviesTime = &kSystemTime;

}  // namespace

const TimeSource& MoviesTime() { return *moviesTime; }

void MovieClock::Start(double at) {
    running_ = true;
    anchor_ = at;
    anchorAt_ = time_.seconds();
    lastSound_.reset();
    read_ = false;
}

void MovieClock::Resume() {
    if (running_)
        return;
    running_ = true;
    anchor_ = lastReading_;
    anchorAt_ = time_.seconds();
    lastSound_.reset();
}

void MovieClock::Stop() {
    if (!running_)
        return;
    Seconds(std::nullopt);
    running_ = false;
}

double MovieClock::Seconds(std::optional<double> soundPlayed) {
    if (!running_)
        return lastReading_;
    if (time_.standsForSound)
        soundPlayed.reset();
    const double now = time_.seconds();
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

void PaceMoviesOnClock(const media::TimeSource* time) {
    media::moviesTime = time != nullptr ? time : &media::kSystemTime;
}
