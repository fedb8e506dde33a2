// The player library's entries: each checks its handles and forwards to the movies, videos and sounds (handles.h),
// their pacing (pacing.h), the playing of a frame (play_frame.h) and their surfaces on the display (surfaces.h).
#include <winplay.h>

#include <SDL.h>

#include <cmath>

extern "C" {
#include <libavutil/log.h>
}

#include "media/audio_system.h"
#include "winplay/handles.h"
#include "winplay/movie_properties.h"
#include "winplay/pacing.h"
#include "winplay/play_frame.h"
#include "winplay/results.h"
#include "winplay/surfaces.h"
#include "trace/moments.h"

// The module exports the library's entries and nothing else.
#define PLAYER_EXPORT extern "C" __attribute__((visibility("default")))

// The entries are written over the library's own code.
using namespace winplay;

namespace {

IDirectDraw2* display = nullptr;
bool soundSystemOpen = false;
uint32_t lastVideo = 0;  // the video whose surfaces Player_BlankScreen clears

// One of a movie's properties; 0 for an unknown handle.
int32_t MovieProperty(uint32_t movie, int32_t (*property)(const Movie&)) {
    const Movie* found = movies.Find(movie);
    return found ? property(*found) : 0;
}

}  // namespace

PLAYER_EXPORT int32_t Player_PassInDirectDrawObject(IDirectDraw2* directDraw) {
    display = directDraw;
    return directDraw == nullptr ? NoDisplay : Done;
}

PLAYER_EXPORT int32_t Player_InitMovie(uint32_t* movie, int32_t, int32_t, const char* path, int32_t probeBytes) {
    if (movie == nullptr)
        return UnknownHandle;
    *movie = 0;
    // Players stay quiet; a movie that cannot be shown is reported through the results.
    av_log_set_level(AV_LOG_ERROR);
    std::unique_ptr<Movie> opened = path == nullptr ? nullptr : OpenMovie(path, probeBytes);
    if (!opened)
        return CannotOpen;
    *movie = movies.Add(std::move(opened));
    return Done;
}

PLAYER_EXPORT int32_t Movie_GetFormat(uint32_t movie) { return MovieProperty(movie, VideoFormat); }

PLAYER_EXPORT int32_t Movie_GetXSize(uint32_t movie) { return MovieProperty(movie, PictureWidth); }

PLAYER_EXPORT int32_t Movie_GetYSize(uint32_t movie) { return MovieProperty(movie, PictureHeight); }

PLAYER_EXPORT int32_t Player_InitVideo(uint32_t* video, uint32_t movie, int32_t width, int32_t height, int32_t x,
                                       int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                       int32_t interlaced, int32_t scaleToFill, int32_t maxSkippedFrames) {
    if (video == nullptr)
        return UnknownHandle;
    *video = 0;
    if (movies.Find(movie) == nullptr)
        return UnknownHandle;
    auto made = std::make_unique<Video>();
    made->movie = movie;
    made->width = width;
    made->height = height;
    made->area = {left, top, right, bottom};
    made->placement = {x, y, scaleToFill != 0, interlaced != 0};
    made->maxSkippedFrames = maxSkippedFrames;
    *video = videos.Add(std::move(made));
    return Done;
}

PLAYER_EXPORT int32_t Player_InitPlaybackMode(HWND, uint32_t video, int32_t pageFlipping, int32_t displayBits) {
    Video* found = videos.Find(video);
    if (found == nullptr)
        return UnknownHandle;
    if (display == nullptr || !MakeSurfaces(*display, *found, pageFlipping != 0, displayBits))
        return NoDisplay;
    lastVideo = video;
    return Done;
}

PLAYER_EXPORT void Player_BlankScreen(RECT area) {
    if (Video* video = videos.Find(lastVideo))
        BlankSurfaces(*video, area);
}

PLAYER_EXPORT int32_t Player_InitSoundSystem(HWND) {
    if (soundSystemOpen)
        return Done;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    soundSystemOpen = media::StartAudio();
    return soundSystemOpen ? Done : NoSoundDevice;
}

PLAYER_EXPORT int32_t Player_InitSound(uint32_t* sound, int32_t deviceBufferBytes, int32_t expansion,
                                       int32_t playedAsStored, int32_t queueFrames, int32_t channels, int32_t rate,
                                       int32_t precision, int32_t attenuation) {
    if (sound == nullptr)
        return UnknownHandle;
    auto made = std::make_unique<Sound>();
    made->channels = channels;
    made->rate = rate;
    made->precision = precision;
    made->expansion = expansion;
    made->playedAsStored = playedAsStored != 0;
    made->queueFrames = queueFrames;
    int32_t result = Done;
    if (precision != 0 && channels > 0 && rate > 0) {
        const media::SoundRequest request = {rate, channels, media::BufferFramesForBytes(deviceBufferBytes, channels),
                                             true};
        // Hundredths of a decibel, as the platform's sound volumes are given.
        const double gain = std::pow(10.0, -attenuation / 2000.0);
        made->output = std::make_unique<media::MovieSound>();
        if (!soundSystemOpen || !made->output->Open(request, gain)) {
            made->output.reset();
            result = NoSoundDevice;
        }
    }
    *sound = sounds.Add(std::move(made));
    return result;
}

PLAYER_EXPORT int32_t Movie_GetSoundPrecision(uint32_t movie) { return MovieProperty(movie, SoundPrecision); }

PLAYER_EXPORT int32_t Movie_GetSoundChannels(uint32_t movie) { return MovieProperty(movie, SoundChannels); }

PLAYER_EXPORT int32_t Movie_GetSoundRate(uint32_t movie) { return MovieProperty(movie, SoundRate); }

PLAYER_EXPORT int32_t Movie_SetSyncAdjust(uint32_t movie, uint32_t, int32_t adjust) {
    Movie* found = movies.Find(movie);
    if (found == nullptr)
        return UnknownHandle;
    found->clock.SetSoundLead(adjust / 1000.0);
    return Done;
}

PLAYER_EXPORT int32_t Player_InitMoviePlayback(uint32_t movie, uint32_t video, uint32_t sound) {
    Movie* foundMovie = movies.Find(movie);
    if (foundMovie == nullptr || videos.Find(video) == nullptr)
        return UnknownHandle;
    Sound* foundSound = sounds.Find(sound);
    if (sound != 0 && foundSound == nullptr)
        return UnknownHandle;
    if (foundSound != nullptr && !SoundFits(*foundSound, *foundMovie))
        return SoundMismatch;
    foundMovie->sound = sound;
    foundMovie->file->SetSoundListener([sound](const AVFrame& block) {
        Sound* target = sounds.Find(sound);
        if (target != nullptr && target->output != nullptr)
            target->output->Queue(block);
    });
    // Sound waits in the paused device, so that it starts with the clock instead of after it.
    if (foundSound != nullptr && foundSound->output != nullptr)
        ReadSoundAhead(*foundMovie, *foundSound);
    return Done;
}

PLAYER_EXPORT void Player_StartTimer(uint32_t movie) {
    if (Movie* found = movies.Find(movie))
        StartClock(*found, sounds.Find(found->sound));
}

PLAYER_EXPORT void Player_StopTimer(uint32_t movie) {
    if (Movie* found = movies.Find(movie))
        StopClock(*found, sounds.Find(found->sound));
}

PLAYER_EXPORT int32_t Movie_GetCurrentFrame(uint32_t movie) {
    const Movie* found = movies.Find(movie);
    return found ? found->currentFrame : 0;
}

PLAYER_EXPORT int32_t Movie_GetTotalFrames(uint32_t movie) { return MovieProperty(movie, TotalFrames); }

PLAYER_EXPORT int32_t Player_PlayFrame(uint32_t movie, uint32_t video, uint32_t sound, int32_t noWait, RECT* playRect,
                                       int32_t noDraw, int32_t, int32_t) {
    Movie* foundMovie = movies.Find(movie);
    Video* foundVideo = videos.Find(video);
    if (foundMovie == nullptr || (foundVideo == nullptr && !noDraw))
        return UnknownHandle;
    if (foundMovie->currentFrame >= foundMovie->totalFrames)
        return NoFrameLeft;
    if (!foundMovie->clock.Running())
        Player_StartTimer(movie);
    return PlayNextFrame(*foundMovie, noDraw ? nullptr : foundVideo, sounds.Find(sound), noWait == 0, playRect);
}

PLAYER_EXPORT void Player_ShutDownSound(uint32_t* sound) {
    if (sound == nullptr || !sounds.Remove(*sound))
        return;
    *sound = 0;
    trace::Passed("player library: sound shut down");
}

PLAYER_EXPORT void Player_ShutDownVideo(uint32_t* video) {
    if (video == nullptr || !videos.Remove(*video))
        return;
    if (lastVideo == *video)
        lastVideo = 0;
    *video = 0;
    trace::Passed("player library: video shut down");
}

PLAYER_EXPORT void Player_ShutDownMovie(uint32_t* movie) {
    if (movie == nullptr || !movies.Remove(*movie))
        return;
    *movie = 0;
    trace::Passed("player library: movie shut down");
}

PLAYER_EXPORT void Player_ShutDownSoundSystem() {
    if (!soundSystemOpen)
        return;
    for (auto& [handle, sound] : sounds)
        sound->output.reset();
    media::StopAudio();
    soundSystemOpen = false;
    trace::Passed("player library: sound system shut down");
}
