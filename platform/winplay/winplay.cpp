// The player library's entries over its three kinds of objects: movies (decoder, frame count, clock),
// videos (surfaces on the display and the picture's placement) and sounds (an audio device or silence).
#include "winplay/winplay.h"

#include <SDL.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <type_traits>

extern "C" {
#include <libavutil/log.h>
}

#include "replay/replay_entry_points.h"
#include "winplay/frame_painter.h"
#include "winplay/movie_decoder.h"
#include "winplay/sound_output.h"

#define PLAYER_EXPORT extern "C" __attribute__((visibility("default")))

// The library must be callable through exactly the types the replay path binds.
static_assert(std::is_same_v<decltype(&Player_PassInDirectDrawObject), PlayerPassInDirectDrawObjectProc>);
static_assert(std::is_same_v<decltype(&Player_InitMovie), PlayerInitMovieProc>);
static_assert(std::is_same_v<decltype(&Movie_GetFormat), MovieGetFormatProc>);
static_assert(std::is_same_v<decltype(&Player_InitVideo), PlayerInitVideoProc>);
static_assert(std::is_same_v<decltype(&Movie_GetXSize), MovieGetSizeProc>);
static_assert(std::is_same_v<decltype(&Player_InitPlaybackMode), PlayerInitPlaybackModeProc>);
static_assert(std::is_same_v<decltype(&Player_BlankScreen), PlayerBlankScreenProc>);
static_assert(std::is_same_v<decltype(&Player_InitSoundSystem), PlayerInitSoundSystemProc>);
static_assert(std::is_same_v<decltype(&Player_InitSound), PlayerInitSoundProc>);
static_assert(std::is_same_v<decltype(&Movie_GetSoundPrecision), MovieGetSoundValueProc>);
static_assert(std::is_same_v<decltype(&Movie_SetSyncAdjust), MovieSetSyncAdjustProc>);
static_assert(std::is_same_v<decltype(&Player_InitMoviePlayback), PlayerInitMoviePlaybackProc>);
static_assert(std::is_same_v<decltype(&Player_StartTimer), PlayerTimerProc>);
static_assert(std::is_same_v<decltype(&Movie_GetCurrentFrame), MovieGetFrameProc>);
static_assert(std::is_same_v<decltype(&Player_PlayFrame), PlayerPlayFrameProc>);
static_assert(std::is_same_v<decltype(&Player_ShutDownMovie), PlayerShutDownProc>);
static_assert(std::is_same_v<decltype(&Player_ShutDownSoundSystem), PlayerShutDownSoundSystemProc>);

namespace {

using Clock = std::chrono::steady_clock;

enum Result : int32_t {
    Done = 0,
    UnknownHandle = 1,
    CannotOpen = 2,
    NoDisplay = 3,
    NoSoundDevice = 4,
    SoundMismatch = 5,
    NoFrameLeft = 6,
    DecodeError = 7,
    DrawError = 8,
};

struct Movie {
    MovieDecoder decoder;
    int currentFrame = 0;
    uint32_t sound = 0;
    bool timing = false;
    Clock::time_point start;
    int syncAdjustMilliseconds = 0;
};

struct Video {
    uint32_t movie = 0;
    int width = 0;
    int height = 0;
    RECT area = {};
    PicturePlacement placement;
    int maxSkippedFrames = 0;
    int skippedInARow = 0;
    bool pageFlipping = false;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* backBuffer = nullptr;
    FramePainter painter;

    ~Video() {
        if (backBuffer != nullptr)
            backBuffer->Release();
        if (primary != nullptr)
            primary->Release();
    }
};

struct Sound {
    int channels = 0;
    int rate = 0;
    int precision = 0;
    int expansion = 1;
    bool playedAsStored = true;
    int queueFrames = 0;
    std::unique_ptr<SoundOutput> output;  // null: silent
};

IDirectDraw2* display = nullptr;
bool soundSystemOpen = false;
uint32_t lastHandle = 0;
uint32_t lastVideo = 0;
std::map<uint32_t, std::unique_ptr<Movie>> movies;
std::map<uint32_t, std::unique_ptr<Video>> videos;
std::map<uint32_t, std::unique_ptr<Sound>> sounds;

template <typename T>
T* Find(std::map<uint32_t, std::unique_ptr<T>>& table, uint32_t handle) {
    auto found = table.find(handle);
    return found == table.end() ? nullptr : found->second.get();
}

// One of a movie's properties; 0 for an unknown handle.
int32_t MovieProperty(uint32_t movie, int (MovieDecoder::*property)() const) {
    const Movie* found = Find(movies, movie);
    return found ? (found->decoder.*property)() : 0;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Where the movie's clock stands: the sound played while there is sound to play, the system clock otherwise.
double ClockSeconds(const Movie& movie, const Sound* sound) {
    const double systemSeconds = Seconds(Clock::now() - movie.start);
    if (sound == nullptr || sound->output == nullptr || sound->output->waitingFrames() == 0)
        return systemSeconds;
    return sound->output->playedSeconds() - movie.syncAdjustMilliseconds / 1000.0;
}

void WaitUntilDue(const Movie& movie, const Sound* sound, double due) {
    // A device that stops taking sound must not stop the pictures: the system clock bounds the wait.
    constexpr double stalledSoundSlack = 0.5;
    for (;;) {
        const double now = ClockSeconds(movie, sound);
        if (now >= due || Seconds(Clock::now() - movie.start) >= due + stalledSoundSlack)
            return;
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(due - now, 0.005)));
    }
}

void ReadSoundAhead(Movie& movie, const Sound& sound) {
    const SoundOutput& output = *sound.output;
    const int64_t wanted = sound.queueFrames;
    movie.decoder.ReadAhead([&output, wanted] { return output.waitingFrames() < wanted; });
}

bool Lock(IDirectDrawSurface* surface, LockedMemory& memory) {
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    if (FAILED(surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr)))
        return false;
    memory = {static_cast<uint8_t*>(desc.lpSurface), desc.lPitch, static_cast<int>(desc.dwWidth),
              static_cast<int>(desc.dwHeight), static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount)};
    return true;
}

// The surface to draw the next picture on.
IDirectDrawSurface* DrawingSurface(const Video& video) { return video.pageFlipping ? video.backBuffer : video.primary; }

void Show(const Video& video) {
    if (video.pageFlipping)
        video.primary->Flip(nullptr, DDFLIP_WAIT);
}

bool DrawPicture(Video& video, const AVFrame& picture, const RECT& area) {
    IDirectDrawSurface* surface = DrawingSurface(video);
    LockedMemory memory;
    if (surface == nullptr || !Lock(surface, memory))
        return false;
    const bool painted = video.painter.Paint(picture, memory, area, video.placement);
    surface->Unlock(memory.pixels);
    Show(video);
    return painted;
}

// Whether the sound's description fits the movie's own track.
bool SoundFits(const Sound& sound, const MovieDecoder& decoder) {
    if (sound.precision == 0)
        return true;
    const bool adpcm = sound.precision == 4;
    return sound.channels == decoder.soundChannels() && sound.rate == decoder.soundRate() &&
           sound.precision == decoder.soundPrecision() && sound.expansion == (adpcm ? 4 : 1) &&
           sound.playedAsStored == !adpcm;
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
    auto opened = std::make_unique<Movie>();
    if (path == nullptr || !opened->decoder.Open(path, probeBytes))
        return CannotOpen;
    *movie = ++lastHandle;
    movies[*movie] = std::move(opened);
    return Done;
}

PLAYER_EXPORT int32_t Movie_GetFormat(uint32_t movie) {
    return MovieProperty(movie, &MovieDecoder::format);
}

PLAYER_EXPORT int32_t Movie_GetXSize(uint32_t movie) {
    return MovieProperty(movie, &MovieDecoder::width);
}

PLAYER_EXPORT int32_t Movie_GetYSize(uint32_t movie) {
    return MovieProperty(movie, &MovieDecoder::height);
}

PLAYER_EXPORT int32_t Player_InitVideo(uint32_t* video, uint32_t movie, int32_t width, int32_t height, int32_t x,
                                       int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                       int32_t interlaced, int32_t scaleToFill, int32_t maxSkippedFrames) {
    if (video == nullptr)
        return UnknownHandle;
    *video = 0;
    if (Find(movies, movie) == nullptr)
        return UnknownHandle;
    auto made = std::make_unique<Video>();
    made->movie = movie;
    made->width = width;
    made->height = height;
    made->area = {left, top, right, bottom};
    made->placement = {x, y, scaleToFill != 0, interlaced != 0};
    made->maxSkippedFrames = maxSkippedFrames;
    *video = ++lastHandle;
    videos[*video] = std::move(made);
    return Done;
}

PLAYER_EXPORT int32_t Player_InitPlaybackMode(HWND, uint32_t video, int32_t pageFlipping, int32_t displayBits) {
    Video* found = Find(videos, video);
    if (found == nullptr)
        return UnknownHandle;
    if (display == nullptr)
        return NoDisplay;
    if (displayBits != 0 && FAILED(display->SetDisplayMode(640, 480, static_cast<DWORD>(displayBits), 0, 0)))
        return NoDisplay;
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (pageFlipping) {
        desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
        desc.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    }
    if (FAILED(display->CreateSurface(&desc, &found->primary, nullptr)))
        return NoDisplay;
    found->pageFlipping = pageFlipping != 0;
    if (found->pageFlipping) {
        DDSCAPS backBufferCaps = {DDSCAPS_BACKBUFFER};
        if (FAILED(found->primary->GetAttachedSurface(&backBufferCaps, &found->backBuffer)))
            return NoDisplay;
    }
    lastVideo = video;
    return Done;
}

PLAYER_EXPORT void Player_BlankScreen(RECT area) {
    Video* video = Find(videos, lastVideo);
    if (video == nullptr || video->primary == nullptr)
        return;
    // Every surface of the chain, so that no flip brings old pixels back.
    for (int surfaceCount = video->pageFlipping ? 2 : 1; surfaceCount > 0; --surfaceCount) {
        IDirectDrawSurface* surface = DrawingSurface(*video);
        LockedMemory memory;
        if (!Lock(surface, memory))
            return;
        ClearArea(memory, area);
        surface->Unlock(memory.pixels);
        Show(*video);
    }
}

PLAYER_EXPORT int32_t Player_InitSoundSystem(HWND) {
    if (soundSystemOpen)
        return Done;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    soundSystemOpen = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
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
        made->output = std::make_unique<SoundOutput>();
        if (!soundSystemOpen || !made->output->Open(channels, rate, deviceBufferBytes, attenuation)) {
            made->output.reset();
            result = NoSoundDevice;
        }
    }
    *sound = ++lastHandle;
    sounds[*sound] = std::move(made);
    return result;
}

PLAYER_EXPORT int32_t Movie_GetSoundPrecision(uint32_t movie) {
    return MovieProperty(movie, &MovieDecoder::soundPrecision);
}

PLAYER_EXPORT int32_t Movie_GetSoundChannels(uint32_t movie) {
    return MovieProperty(movie, &MovieDecoder::soundChannels);
}

PLAYER_EXPORT int32_t Movie_GetSoundRate(uint32_t movie) {
    return MovieProperty(movie, &MovieDecoder::soundRate);
}

PLAYER_EXPORT int32_t Movie_SetSyncAdjust(uint32_t movie, uint32_t, int32_t adjust) {
    Movie* found = Find(movies, movie);
    if (found == nullptr)
        return UnknownHandle;
    found->syncAdjustMilliseconds = adjust;
    return Done;
}

PLAYER_EXPORT int32_t Player_InitMoviePlayback(uint32_t movie, uint32_t video, uint32_t sound) {
    Movie* foundMovie = Find(movies, movie);
    if (foundMovie == nullptr || Find(videos, video) == nullptr)
        return UnknownHandle;
    Sound* foundSound = Find(sounds, sound);
    if (sound != 0 && foundSound == nullptr)
        return UnknownHandle;
    if (foundSound != nullptr && !SoundFits(*foundSound, foundMovie->decoder))
        return SoundMismatch;
    foundMovie->sound = sound;
    foundMovie->decoder.SetSoundListener([sound](const AVFrame& block) {
        Sound* target = Find(sounds, sound);
        if (target != nullptr && target->output != nullptr)
            target->output->Queue(block);
    });
    // Sound waits in the paused device, so that it starts with the clock instead of after it.
    if (foundSound != nullptr && foundSound->output != nullptr)
        ReadSoundAhead(*foundMovie, *foundSound);
    return Done;
}

PLAYER_EXPORT void Player_StartTimer(uint32_t movie) {
    Movie* found = Find(movies, movie);
    if (found == nullptr)
        return;
    found->timing = true;
    // The clock counts from the frame about to be played.
    found->start = Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                      found->currentFrame * av_q2d(av_inv_q(found->decoder.frameRate()))));
    if (Sound* sound = Find(sounds, found->sound); sound != nullptr && sound->output != nullptr)
        sound->output->Start();
}

PLAYER_EXPORT void Player_StopTimer(uint32_t movie) {
    Movie* found = Find(movies, movie);
    if (found == nullptr)
        return;
    found->timing = false;
    if (Sound* sound = Find(sounds, found->sound); sound != nullptr && sound->output != nullptr)
        sound->output->Stop();
}

PLAYER_EXPORT int32_t Movie_GetCurrentFrame(uint32_t movie) {
    const Movie* found = Find(movies, movie);
    return found ? found->currentFrame : 0;
}

PLAYER_EXPORT int32_t Movie_GetTotalFrames(uint32_t movie) {
    return MovieProperty(movie, &MovieDecoder::totalFrames);
}

PLAYER_EXPORT int32_t Player_PlayFrame(uint32_t movie, uint32_t video, uint32_t sound, int32_t noWait, RECT* playRect,
                                       int32_t noDraw, int32_t, int32_t) {
    Movie* foundMovie = Find(movies, movie);
    Video* foundVideo = Find(videos, video);
    if (foundMovie == nullptr || (foundVideo == nullptr && !noDraw))
        return UnknownHandle;
    if (foundMovie->currentFrame >= foundMovie->decoder.totalFrames())
        return NoFrameLeft;
    const Sound* foundSound = Find(sounds, sound);
    if (!foundMovie->timing)
        Player_StartTimer(movie);

    if (foundSound != nullptr && foundSound->output != nullptr)
        ReadSoundAhead(*foundMovie, *foundSound);
    const AVFrame* picture = foundMovie->decoder.NextPicture();
    if (picture == nullptr)
        return DecodeError;

    const double frameSeconds = av_q2d(av_inv_q(foundMovie->decoder.frameRate()));
    const double due = foundMovie->currentFrame * frameSeconds;
    if (!noWait)
        WaitUntilDue(*foundMovie, foundSound, due);
    ++foundMovie->currentFrame;
    if (noDraw)
        return Done;

    const bool behind = ClockSeconds(*foundMovie, foundSound) > due + frameSeconds;
    if (behind && foundVideo->skippedInARow < foundVideo->maxSkippedFrames) {
        ++foundVideo->skippedInARow;
        return Done;
    }
    foundVideo->skippedInARow = 0;
    return DrawPicture(*foundVideo, *picture, playRect != nullptr ? *playRect : foundVideo->area) ? Done : DrawError;
}

PLAYER_EXPORT void Player_ShutDownSound(uint32_t* sound) {
    if (sound == nullptr || sounds.erase(*sound) == 0)
        return;
    *sound = 0;
}

PLAYER_EXPORT void Player_ShutDownVideo(uint32_t* video) {
    if (video == nullptr || videos.erase(*video) == 0)
        return;
    if (lastVideo == *video)
        lastVideo = 0;
    *video = 0;
}

PLAYER_EXPORT void Player_ShutDownMovie(uint32_t* movie) {
    if (movie == nullptr || movies.erase(*movie) == 0)
        return;
    *movie = 0;
}

PLAYER_EXPORT void Player_ShutDownSoundSystem() {
    if (!soundSystemOpen)
        return;
    for (auto& [handle, sound] : sounds)
        sound->output.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    soundSystemOpen = false;
}
