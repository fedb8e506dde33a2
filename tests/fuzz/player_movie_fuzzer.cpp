// Plays a movie made of the fuzzer's bytes through the player library whole, with the calls and values the
// RPL program makes (replay/replay_playback.cpp): every frame decoded, painted onto a DirectDraw surface of an
// offscreen display and flipped in, the sound decoded and queued, on a clock this target moves on itself when
// the library waits, so that nothing sleeps. A call that waits longer than a frame of a sane movie, or a movie
// that does not end within its frames' longest time, is a hang.
#include <cstdint>
#include <cstdlib>

#include <winplay.h>

#include "ddraw/ddraw_api.h"
#include "media/movie_bounds.h"
#include "media/movie_clock_testing.h"
#include "movie_bytes.h"
#include "sdl_stand_ins.h"

namespace {

double now = 0;

double Now() { return now; }
// However short a sleep is asked for, some time passes.
void Sleep(double seconds) { now += seconds > 1e-6 ? seconds : 1e-6; }
// It stands for the sound too, which a device would play in real time.
constexpr media::TimeSource kFuzzTime = {Now, Sleep, true};

// What Player_PlayFrame may wait in one call: its own bound and a last sleep's step.
constexpr double kLongestCall = 0.11;

IDirectDraw2* display = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseDriversWithoutHardware();
    PaceMoviesOnClock(&kFuzzTime);
    IDirectDraw* directDraw = nullptr;
    if (FAILED(DirectDrawCreate(nullptr, &directDraw, nullptr)) ||
        FAILED(directDraw->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&display))) ||
        FAILED(display->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE)))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MovieBytes file(data, size);
    if (file.Path().empty())
        return 0;
    now = 0;
    uint32_t movie = 0;
    uint32_t video = 0;
    uint32_t sound = 0;
    RECT playRect = {0, 0, 640, 480};

    int32_t result = Player_PassInDirectDrawObject(display);
    result = Player_InitMovie(&movie, 0, 0, file.Path().c_str(), 0x200000);
    Movie_GetFormat(movie);
    const int32_t height = Movie_GetYSize(movie);
    const int32_t width = Movie_GetXSize(movie);
    result = Player_InitVideo(&video, movie, width, height, 0, 240 - height, 0, 0, 640, 480, 0, 1, 13);
    result = Player_InitPlaybackMode(nullptr, video, 1, 0);
    Player_BlankScreen(playRect);
    result = Player_InitSoundSystem(nullptr);
    const int32_t precision = Movie_GetSoundPrecision(movie);
    const int32_t rate = Movie_GetSoundRate(movie);
    const int32_t channels = Movie_GetSoundChannels(movie);
    result = Player_InitSound(&sound, 0x4000, precision == 4 ? 4 : 1, precision == 4 ? 0 : 1, 4096, channels, rate,
                              precision, 0);
    result = Movie_SetSyncAdjust(movie, sound, 4);
    result = Player_InitMoviePlayback(movie, video, sound);
    Player_StartTimer(movie);
    Player_BlankScreen(playRect);

    const double longest = now + 2 * Movie_GetTotalFrames(movie) / media::kSlowestFrameRate + 10;
    while (Movie_GetCurrentFrame(movie) < Movie_GetTotalFrames(movie) && result == 0) {
        const double before = now;
        result = Player_PlayFrame(movie, video, sound, 0, &playRect, 0, 0, 0);
        if (now - before > kLongestCall || now > longest)
            std::abort();
    }

    Player_StopTimer(movie);
    Player_ShutDownSound(&sound);
    Player_ShutDownVideo(&video);
    Player_ShutDownMovie(&movie);
    Player_ShutDownSoundSystem();
    return 0;
}
