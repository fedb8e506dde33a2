#include "winplay/pacing.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "winplay/handles.h"
#include "winplay/winplay_testing.h"

namespace {

double (*testClock)() = nullptr;
void (*testSleep)(double) = nullptr;

double SystemSeconds() {
    if (testClock != nullptr)
        return testClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Sleep(double seconds) {
    if (testSleep != nullptr)
        testSleep(seconds);
    else
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

void PacePlayerMoviesOnClock(double (*seconds)(), void (*sleep)(double seconds)) {
    testClock = seconds;
    testSleep = sleep;
}

void StartClock(Movie& movie, Sound* sound) {
    movie.clock.running = true;
    movie.clock.start = SystemSeconds() - movie.currentFrame * FrameSeconds(movie);
    movie.clock.soundSeen = -1;
    movie.clock.soundMovedAt = movie.currentFrame * FrameSeconds(movie);
    movie.clock.lastReading = movie.clock.soundMovedAt - 1;
    if (sound != nullptr && sound->output != nullptr)
        sound->output->SetPaused(false);
}

void StopClock(Movie& movie, Sound* sound) {
    movie.clock.running = false;
    if (sound != nullptr && sound->output != nullptr)
        sound->output->SetPaused(true);
}

double FrameSeconds(const Movie& movie) { return av_q2d(av_inv_q(movie.frameRate)); }

double ClockSeconds(const Movie& movie, const Sound* sound) {
    const double systemSeconds = SystemSeconds() - movie.clock.start;
    // A test's clock stands for the sound's too.
    const bool soundPlays = sound != nullptr && sound->output != nullptr && testClock == nullptr;
    const std::optional<double> played = soundPlays ? sound->output->PlayedSeconds() : std::nullopt;
    if (!played)
        return systemSeconds;
    if (*played != movie.clock.soundSeen) {
        movie.clock.soundSeen = *played;
        movie.clock.soundMovedAt = systemSeconds;
    }
    // The position moves a device buffer at a time, when the buffer has been heard whole; the system clock fills in
    // since the last move, so that a frame falls due as its sound is heard (the first frame at once, not a buffer
    // later). A device that stops moving is filled in for a few buffers at most.
    constexpr double mostFilledIn = 0.1;
    const double heard = *played + std::min(systemSeconds - movie.clock.soundMovedAt, mostFilledIn);
    const double reading = std::max(movie.clock.lastReading, heard - movie.clock.syncAdjustMilliseconds / 1000.0);
    movie.clock.lastReading = reading;
    return reading;
}

bool WaitUntilDue(const Movie& movie, const Sound* sound, double due) {
    // A device that stops taking sound must not stop the pictures: once its position has stood still this long,
    // the system clock says when frames are due. A device that plays slow but plays is followed, so that the
    // pictures keep to what is heard.
    constexpr double stalledSound = 0.5;
    const double giveUp = SystemSeconds() + kLongestWait;
    for (;;) {
        const double now = ClockSeconds(movie, sound);
        const double system = SystemSeconds();
        const bool stalled = system - movie.clock.start - movie.clock.soundMovedAt >= stalledSound;
        if (now >= due || (stalled && system - movie.clock.start >= due))
            return true;
        if (system >= giveUp)
            return false;
        Sleep(std::min({due - now, 0.005, giveUp - system}));
    }
}

void ReadSoundAhead(Movie& movie, const Sound& sound) {
    const media::MovieSound& output = *sound.output;
    const int64_t wanted = sound.queueFrames;
    movie.file->ReadAhead([&output, wanted] { return output.WaitingFrames() < wanted; });
}
