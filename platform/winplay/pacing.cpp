#include "winplay/pacing.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "winplay/handles.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

}  // namespace

void StartClock(Movie& movie, Sound* sound) {
    movie.clock.running = true;
    movie.clock.start = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(movie.currentFrame * FrameSeconds(movie)));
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
    const double systemSeconds = Seconds(Clock::now() - movie.clock.start);
    const std::optional<double> played =
        sound == nullptr || sound->output == nullptr ? std::nullopt : sound->output->PlayedSeconds();
    if (!played)
        return systemSeconds;
    return *played - movie.clock.syncAdjustMilliseconds / 1000.0;
}

void WaitUntilDue(const Movie& movie, const Sound* sound, double due) {
    // A device that stops taking sound must not stop the pictures: the system clock bounds the wait.
    constexpr double stalledSoundSlack = 0.5;
    for (;;) {
        const double now = ClockSeconds(movie, sound);
        if (now >= due || Seconds(Clock::now() - movie.clock.start) >= due + stalledSoundSlack)
            return;
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(due - now, 0.005)));
    }
}

void ReadSoundAhead(Movie& movie, const Sound& sound) {
    const media::MovieSound& output = *sound.output;
    const int64_t wanted = sound.queueFrames;
    movie.file->ReadAhead([&output, wanted] { return output.WaitingFrames() < wanted; });
}
