// WINPLAY.DLL for the Windows end-to-end tests: plays the scripted movie of common/movie_script.h instead of
// an RPL file, drawing each frame's colour into the play rectangle of DirectDraw surfaces it makes on the
// IDirectDraw2 it is handed, and journals every call beside the movie.
//
// One movie, video and sound at a time. Frame n (0-based) is due n / rate seconds after Player_StartTimer on
// the system clock. There is no sound output; the sound values are the script's.
#include <windows.h>
#include <winplay.h>

#include <cstdio>
#include <string>

#include "call_journal.h"
#include "display_surfaces.h"
#include "frame_clock.h"
#include "movie_script.h"

using namespace testdoubles;

namespace {

constexpr PlayerHandle movieHandle = 0x101;
constexpr PlayerHandle videoHandle = 0x202;
constexpr PlayerHandle soundHandle = 0x303;
constexpr int32_t failure = 1;

struct Player {
    IDirectDraw2* directDraw = nullptr;  // borrowed from the program

    bool movieOpen = false;
    MovieScript script;
    uint32_t played = 0;
    FrameClock clock;

    bool videoReady = false;
    RECT videoArea = {};
    DisplaySurfaces surfaces;

    bool soundReady = false;

    // Where the double wrote each handle, to name those addresses when they come back.
    const PlayerHandle* movieAddress = nullptr;
    const PlayerHandle* videoAddress = nullptr;
    const PlayerHandle* soundAddress = nullptr;
};

Player player;

std::string Hex(uintptr_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(value));
    return text;
}

Name HandleName(PlayerHandle handle) {
    if (handle == movieHandle && player.movieOpen)
        return {"movie"};
    if (handle == videoHandle && player.videoReady)
        return {"video"};
    if (handle == soundHandle && player.soundReady)
        return {"sound"};
    return {std::to_string(handle)};
}

Name AddressName(const PlayerHandle* address) {
    if (address == nullptr)
        return {"null"};
    if (address == player.movieAddress)
        return {"&movie"};
    if (address == player.videoAddress)
        return {"&video"};
    if (address == player.soundAddress)
        return {"&sound"};
    return {Hex(reinterpret_cast<uintptr_t>(address))};
}

// A window by its title: window("Sample Application").
Name WindowName(HWND window) {
    if (window == nullptr)
        return {"null"};
    char title[128] = "";
    if (!IsWindow(window))
        return {"not a window " + Hex(reinterpret_cast<uintptr_t>(window))};
    GetWindowTextA(window, title, sizeof title);
    return {"window(\"" + std::string(title) + "\")"};
}

std::string RectText(const RECT& rect) {
    return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + "}";
}

// The interface the program handed over is IDirectDraw2 when asking it for IDirectDraw2 gives it back.
Name DirectDrawName(IDirectDraw2* directDraw) {
    if (directDraw == nullptr)
        return {"null"};
    void* asked = nullptr;
    const HRESULT result = directDraw->QueryInterface(IID_IDirectDraw2, &asked);
    if (SUCCEEDED(result))
        static_cast<IUnknown*>(asked)->Release();
    return {SUCCEEDED(result) && asked == directDraw ? "IDirectDraw2" : "not IDirectDraw2"};
}

std::string Result(int32_t result) { return " = " + std::to_string(result); }

int32_t Record(const std::string& call, int32_t result, const std::string& note = "") {
    RecordCall(call + Result(result) + (note.empty() ? "" : "  // " + note));
    return result;
}

// The frame's colour: its R G B values in the script.
void FrameColour(uint32_t sequence, BYTE& red, BYTE& green, BYTE& blue) {
    const std::vector<int>& values = player.script.ValuesOf(sequence + 1);
    red = values.size() > 0 ? static_cast<BYTE>(values[0]) : 0;
    green = values.size() > 1 ? static_cast<BYTE>(values[1]) : 0;
    blue = values.size() > 2 ? static_cast<BYTE>(values[2]) : 0;
}

}  // namespace

extern "C" {

int32_t Player_PassInDirectDrawObject(LPDIRECTDRAW2 directDraw) {
    player.directDraw = directDraw;
    return Record(Call("Player_PassInDirectDrawObject", DirectDrawName(directDraw)), 0);
}

int32_t Player_InitMovie(PlayerHandle* movie, int32_t reserved1, int32_t reserved2, const char* path,
                         int32_t probeBytes) {
    player.movieAddress = movie;
    const std::string call = Call("Player_InitMovie", Name{"&movie"}, reserved1, reserved2, Quoted(path), probeBytes);
    if (movie == nullptr || path == nullptr)
        return Record(call, failure);
    OpenJournal(JournalPathOf(path));
    std::string problem;
    std::optional<MovieScript> script = ReadMovieScript(path, problem);
    if (!script || script->refuse)
        return Record(call, failure, script ? "refused" : problem);
    player.script = *script;
    player.movieOpen = true;
    player.played = 0;
    *movie = movieHandle;
    return Record(call, 0);
}

int32_t Movie_GetFormat(PlayerHandle movie) {
    return Record(Call("Movie_GetFormat", HandleName(movie)), player.movieOpen ? 124 : 0);
}

int32_t Movie_GetXSize(PlayerHandle movie) {
    return Record(Call("Movie_GetXSize", HandleName(movie)), player.movieOpen ? player.script.width : 0);
}

int32_t Movie_GetYSize(PlayerHandle movie) {
    return Record(Call("Movie_GetYSize", HandleName(movie)), player.movieOpen ? player.script.height : 0);
}

int32_t Player_InitVideo(PlayerHandle* video, PlayerHandle movie, int32_t width, int32_t height, int32_t x, int32_t y,
                         int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t interlaced,
                         int32_t scaleToFill, int32_t maxSkippedFrames) {
    player.videoAddress = video;
    const std::string call = Call("Player_InitVideo", Name{"&video"}, HandleName(movie), width, height, x, y, left, top,
                                  right, bottom, interlaced, scaleToFill, maxSkippedFrames);
    if (video == nullptr || movie != movieHandle || !player.movieOpen)
        return Record(call, failure);
    player.videoArea = {left, top, right, bottom};
    player.videoReady = true;
    *video = videoHandle;
    return Record(call, 0);
}

int32_t Player_InitPlaybackMode(HWND window, PlayerHandle video, int32_t pageFlipping, int32_t displayBits) {
    const std::string call =
        Call("Player_InitPlaybackMode", WindowName(window), HandleName(video), pageFlipping, displayBits);
    if (player.directDraw == nullptr || video != videoHandle || !player.videoReady)
        return Record(call, failure);
    if (displayBits == 16 || displayBits == 32) {
        const HRESULT result = player.directDraw->SetDisplayMode(640, 480, displayBits, 0, 0);
        if (FAILED(result))
            return Record(call, failure, "SetDisplayMode failed: " + HresultText(result));
    }
    const std::string problem = player.surfaces.Create(player.directDraw, pageFlipping != 0);
    if (!problem.empty())
        return Record(call, failure, problem);
    const char* surfaces = player.surfaces.PageFlipping() ? "primary and back buffer" : "primary";
    return Record(call, 0, std::string(surfaces) + " on " + DisplayModeOf(player.directDraw));
}

void Player_BlankScreen(RECT area) {
    const int filled = player.surfaces.FillAll(area, 0, 0, 0);
    RecordCall(Call("Player_BlankScreen", Name{RectText(area)}) + "  // " + std::to_string(filled) +
               " surface(s) blanked");
}

int32_t Player_InitSoundSystem(HWND window) { return Record(Call("Player_InitSoundSystem", WindowName(window)), 0); }

int32_t Player_InitSound(PlayerHandle* sound, int32_t deviceBufferBytes, int32_t expansion, int32_t playedAsStored,
                         int32_t queueFrames, int32_t channels, int32_t rate, int32_t precision, int32_t attenuation) {
    player.soundAddress = sound;
    const std::string call = Call("Player_InitSound", Name{"&sound"}, deviceBufferBytes, expansion, playedAsStored,
                                  queueFrames, channels, rate, precision, attenuation);
    if (sound == nullptr)
        return Record(call, failure);
    player.soundReady = true;
    *sound = soundHandle;
    return Record(call, 0);
}

int32_t Movie_GetSoundPrecision(PlayerHandle movie) {
    return Record(Call("Movie_GetSoundPrecision", HandleName(movie)),
                  player.movieOpen ? player.script.sound.precision : 0);
}

int32_t Movie_GetSoundChannels(PlayerHandle movie) {
    return Record(Call("Movie_GetSoundChannels", HandleName(movie)),
                  player.movieOpen ? player.script.sound.channels : 0);
}

int32_t Movie_GetSoundRate(PlayerHandle movie) {
    return Record(Call("Movie_GetSoundRate", HandleName(movie)), player.movieOpen ? player.script.sound.rate : 0);
}

int32_t Movie_SetSyncAdjust(PlayerHandle movie, PlayerHandle sound, int32_t adjust) {
    return Record(Call("Movie_SetSyncAdjust", HandleName(movie), HandleName(sound), adjust),
                  player.movieOpen ? 0 : failure);
}

int32_t Player_InitMoviePlayback(PlayerHandle movie, PlayerHandle video, PlayerHandle sound) {
    const bool ready = movie == movieHandle && player.movieOpen && video == videoHandle && player.videoReady &&
                       (sound == 0 || (sound == soundHandle && player.soundReady));
    return Record(Call("Player_InitMoviePlayback", HandleName(movie), HandleName(video), HandleName(sound)),
                  ready ? 0 : failure);
}

void Player_StartTimer(PlayerHandle movie) {
    if (movie == movieHandle && player.movieOpen)
        player.clock.Start(player.script.rate);
    RecordCall(Call("Player_StartTimer", HandleName(movie)));
}

void Player_StopTimer(PlayerHandle movie) { RecordCall(Call("Player_StopTimer", HandleName(movie))); }

int32_t Movie_GetCurrentFrame(PlayerHandle movie) {
    return Record(Call("Movie_GetCurrentFrame", HandleName(movie)),
                  player.movieOpen ? static_cast<int32_t>(player.played) : 0);
}

int32_t Movie_GetTotalFrames(PlayerHandle movie) {
    return Record(Call("Movie_GetTotalFrames", HandleName(movie)),
                  player.movieOpen ? static_cast<int32_t>(player.script.frames) : 0);
}

int32_t Player_PlayFrame(PlayerHandle movie, PlayerHandle video, PlayerHandle sound, int32_t noWait, RECT* playRect,
                         int32_t noDraw, int32_t reserved1, int32_t reserved2) {
    const Name rect{playRect == nullptr ? "null" : "&" + RectText(*playRect)};
    const std::string call = Call("Player_PlayFrame", HandleName(movie), HandleName(video), HandleName(sound), noWait,
                                  rect, noDraw, reserved1, reserved2);
    if (movie != movieHandle || !player.movieOpen || video != videoHandle || !player.videoReady ||
        player.played >= player.script.frames)
        return Record(call, failure);
    if (noWait == 0)
        player.clock.WaitFor(player.played);
    std::string note = "frame " + std::to_string(player.played + 1);
    if (noDraw == 0) {
        BYTE red, green, blue;
        FrameColour(player.played, red, green, blue);
        const std::string problem =
            player.surfaces.Show(playRect == nullptr ? player.videoArea : *playRect, red, green, blue);
        note += problem.empty() ? " shown" : " not shown: " + problem;
    }
    ++player.played;
    return Record(call, 0, note);
}

void Player_ShutDownSound(PlayerHandle* sound) {
    RecordCall(Call("Player_ShutDownSound", AddressName(sound)));
    if (sound != nullptr && *sound == soundHandle && player.soundReady) {
        player.soundReady = false;
        *sound = 0;
    }
}

void Player_ShutDownVideo(PlayerHandle* video) {
    RecordCall(Call("Player_ShutDownVideo", AddressName(video)));
    if (video != nullptr && *video == videoHandle && player.videoReady) {
        player.surfaces.Release();
        player.videoReady = false;
        *video = 0;
    }
}

void Player_ShutDownMovie(PlayerHandle* movie) {
    RecordCall(Call("Player_ShutDownMovie", AddressName(movie)));
    if (movie != nullptr && *movie == movieHandle && player.movieOpen) {
        player.movieOpen = false;
        *movie = 0;
    }
}

void Player_ShutDownSoundSystem() { RecordCall(Call("Player_ShutDownSoundSystem")); }

}  // extern "C"
