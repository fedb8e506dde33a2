#include "winplay/pacing.h"

#include <algorithm>
#include <optional>

#include "winplay/handles.h"

namespace winplay {

namespace {

bool SoundPlays(const Sound* sound) { return sound != nullptr && sound->output != nullptr; }

}  // namespace

void StartClock(Movie& movie, Sound* sound) {
    movie.clock.Start(movie.currentFrame * FrameSeconds(movie));
    if (SoundPlays(sound))
        sound->output->SetPaused(false);
}

void StopClock(Movie& movie, Sound* sound) {
    movie.clock.Stop();
    if (SoundPlays(sound))
        sound->output->SetPaused(true);
}

double FrameSeconds(const Movie& movie) { return av_q2d(av_inv_q(movie.frameRate)); }

double ClockSeconds(Movie& movie, const Sound* sound) {
    return movie.clock.Seconds(SoundPlays(sound) ? sound->output->PlayedSeconds() : std::nullopt);
}

bool WaitUntilDue(Movie& movie, const Sound* sound, double due) {
    const media::TimeSource& time = movie.clock.Time();
    const double giveUp = time.seconds() + kLongestWait;
    for (;;) {
        const double now = ClockSeconds(movie, sound);
        if (now >= due)
            return true;
        const double timeNow = time.seconds();
        if (timeNow >= giveUp)
            return false;
        time.wait(std::min({due - now, 0.005, giveUp - timeNow}));
    }
}

void ReadSoundAhead(Movie& movie, const Sound& sound) {
    const media::MovieSound& output = *sound.output;
    const int64_t wanted = sound.queueFrames;
    movie.file->ReadAhead([&output, wanted] { return output.WaitingFrames() < wanted; });
}

}  // namespace winplay
