#include "winplay_double.h"

#include "journal.h"
#include "kernel32_double.h"

namespace doubles {

WinplayDouble winplay;

namespace {

// Where the fake wrote each handle, to name those addresses when they come back.
const PlayerHandle* movieAddress = nullptr;
const PlayerHandle* videoAddress = nullptr;
const PlayerHandle* soundAddress = nullptr;

}  // namespace

void ResetWinplay() {
    winplay = WinplayDouble{};
    movieAddress = videoAddress = soundAddress = nullptr;
}

std::string FormatArg(Rect r) {
    return "{" + std::to_string(r.rect.left) + ", " + std::to_string(r.rect.top) + ", " + std::to_string(r.rect.right) +
           ", " + std::to_string(r.rect.bottom) + "}";
}

std::string FormatArg(HandleAddress h) {
    if (h.address == nullptr)
        return "null";
    if (h.address == movieAddress)
        return "&movie";
    if (h.address == videoAddress)
        return "&video";
    if (h.address == soundAddress)
        return "&sound";
    return "other";
}

namespace {

int32_t PLAYERAPI PassInDirectDrawObject(LPDIRECTDRAW2 directDraw) {
    Record(Call("Player_PassInDirectDrawObject", directDraw));
    return winplay.setUpResult;
}

int32_t PLAYERAPI InitMovie(PlayerHandle* movie, int32_t reserved1, int32_t reserved2, const char* path,
                            int32_t probeBytes) {
    movieAddress = movie;
    *movie = FakeMovieHandle;
    Record(Call("Player_InitMovie", HandleAddress{movie}, reserved1, reserved2, Text{path}, probeBytes));
    return winplay.setUpResult;
}

int32_t PLAYERAPI GetFormat(PlayerHandle movie) {
    Record(Call("Movie_GetFormat", movie));
    return 124;
}

int32_t PLAYERAPI InitVideo(PlayerHandle* video, PlayerHandle movie, int32_t width, int32_t height, int32_t x,
                            int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t interlaced,
                            int32_t scaleToFill, int32_t maxSkippedFrames) {
    videoAddress = video;
    *video = FakeVideoHandle;
    Record(Call("Player_InitVideo", HandleAddress{video}, movie, width, height, x, y, left, top, right, bottom,
                interlaced, scaleToFill, maxSkippedFrames));
    return winplay.setUpResult;
}

int32_t PLAYERAPI GetXSize(PlayerHandle movie) {
    Record(Call("Movie_GetXSize", movie));
    return winplay.width;
}

int32_t PLAYERAPI GetYSize(PlayerHandle movie) {
    Record(Call("Movie_GetYSize", movie));
    return winplay.height;
}

int32_t PLAYERAPI InitPlaybackMode(HWND window, PlayerHandle video, int32_t pageFlipping, int32_t displayBits) {
    Record(Call("Player_InitPlaybackMode", window, video, pageFlipping, displayBits));
    return winplay.setUpResult;
}

void PLAYERAPI BlankScreen(RECT area) { Record(Call("Player_BlankScreen", Rect{area})); }

int32_t PLAYERAPI InitSoundSystem(HWND window) {
    Record(Call("Player_InitSoundSystem", window));
    return winplay.setUpResult;
}

int32_t PLAYERAPI InitSound(PlayerHandle* sound, int32_t deviceBufferBytes, int32_t expansion, int32_t playedAsStored,
                            int32_t queueFrames, int32_t channels, int32_t rate, int32_t precision,
                            int32_t attenuation) {
    soundAddress = sound;
    *sound = FakeSoundHandle;
    Record(Call("Player_InitSound", HandleAddress{sound}, deviceBufferBytes, expansion, playedAsStored, queueFrames,
                channels, rate, precision, attenuation));
    return winplay.setUpResult;
}

int32_t PLAYERAPI GetSoundPrecision(PlayerHandle movie) {
    Record(Call("Movie_GetSoundPrecision", movie));
    return winplay.precision;
}

int32_t PLAYERAPI GetSoundChannels(PlayerHandle movie) {
    Record(Call("Movie_GetSoundChannels", movie));
    return winplay.channels;
}

int32_t PLAYERAPI GetSoundRate(PlayerHandle movie) {
    Record(Call("Movie_GetSoundRate", movie));
    return winplay.rate;
}

int32_t PLAYERAPI SetSyncAdjust(PlayerHandle movie, PlayerHandle sound, int32_t adjust) {
    Record(Call("Movie_SetSyncAdjust", movie, sound, adjust));
    return winplay.setUpResult;
}

int32_t PLAYERAPI InitMoviePlayback(PlayerHandle movie, PlayerHandle video, PlayerHandle sound) {
    Record(Call("Player_InitMoviePlayback", movie, video, sound));
    return winplay.initMoviePlaybackResult;
}

void PLAYERAPI StartTimer(PlayerHandle movie) { Record(Call("Player_StartTimer", movie)); }

int32_t PLAYERAPI GetCurrentFrame(PlayerHandle movie) {
    Record(Call("Movie_GetCurrentFrame", movie));
    return winplay.currentFrame;
}

int32_t PLAYERAPI GetTotalFrames(PlayerHandle movie) {
    Record(Call("Movie_GetTotalFrames", movie));
    return winplay.totalFrames;
}

int32_t PLAYERAPI PlayFrame(PlayerHandle movie, PlayerHandle video, PlayerHandle sound, int32_t noWait, RECT* playRect,
                            int32_t noDraw, int32_t reserved1, int32_t reserved2) {
    if (playRect == nullptr)
        Record(Call("Player_PlayFrame", movie, video, sound, noWait, nullptr, noDraw, reserved1, reserved2));
    else
        Record(Call("Player_PlayFrame", movie, video, sound, noWait, Rect{*playRect}, noDraw, reserved1, reserved2));
    const int32_t frame = winplay.currentFrame++;
    return winplay.playFrameResult ? winplay.playFrameResult(frame) : 0;
}

void PLAYERAPI StopTimer(PlayerHandle movie) { Record(Call("Player_StopTimer", movie)); }

void PLAYERAPI ShutDownSound(PlayerHandle* sound) { Record(Call("Player_ShutDownSound", HandleAddress{sound})); }

void PLAYERAPI ShutDownVideo(PlayerHandle* video) { Record(Call("Player_ShutDownVideo", HandleAddress{video})); }

void PLAYERAPI ShutDownMovie(PlayerHandle* movie) { Record(Call("Player_ShutDownMovie", HandleAddress{movie})); }

void PLAYERAPI ShutDownSoundSystem() { Record(Call("Player_ShutDownSoundSystem")); }

// Each entry is exported as the type of the table member the replay path binds it to, so a mismatch does not
// compile.
template <typename Proc>
FARPROC Export(Proc ReplayEntryPoints::*, Proc entry) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(entry));
}

}  // namespace

void InstallFakePlayerLibrary() {
    kernel32.libraries["WINPLAY.DLL"] = {
        {"Player_PassInDirectDrawObject",
         Export(&ReplayEntryPoints::Player_PassInDirectDrawObject, &PassInDirectDrawObject)},
        {"Player_InitMovie", Export(&ReplayEntryPoints::Player_InitMovie, &InitMovie)},
        {"Movie_GetFormat", Export(&ReplayEntryPoints::Movie_GetFormat, &GetFormat)},
        {"Player_InitVideo", Export(&ReplayEntryPoints::Player_InitVideo, &InitVideo)},
        {"Movie_GetXSize", Export(&ReplayEntryPoints::Movie_GetXSize, &GetXSize)},
        {"Movie_GetYSize", Export(&ReplayEntryPoints::Movie_GetYSize, &GetYSize)},
        {"Player_InitPlaybackMode", Export(&ReplayEntryPoints::Player_InitPlaybackMode, &InitPlaybackMode)},
        {"Player_BlankScreen", Export(&ReplayEntryPoints::Player_BlankScreen, &BlankScreen)},
        {"Player_InitSoundSystem", Export(&ReplayEntryPoints::Player_InitSoundSystem, &InitSoundSystem)},
        {"Player_InitSound", Export(&ReplayEntryPoints::Player_InitSound, &InitSound)},
        {"Movie_GetSoundPrecision", Export(&ReplayEntryPoints::Movie_GetSoundPrecision, &GetSoundPrecision)},
        {"Movie_GetSoundChannels", Export(&ReplayEntryPoints::Movie_GetSoundChannels, &GetSoundChannels)},
        {"Movie_GetSoundRate", Export(&ReplayEntryPoints::Movie_GetSoundRate, &GetSoundRate)},
        {"Movie_SetSyncAdjust", Export(&ReplayEntryPoints::Movie_SetSyncAdjust, &SetSyncAdjust)},
        {"Player_InitMoviePlayback", Export(&ReplayEntryPoints::Player_InitMoviePlayback, &InitMoviePlayback)},
        {"Player_StartTimer", Export(&ReplayEntryPoints::Player_StartTimer, &StartTimer)},
        {"Movie_GetCurrentFrame", Export(&ReplayEntryPoints::Movie_GetCurrentFrame, &GetCurrentFrame)},
        {"Movie_GetTotalFrames", Export(&ReplayEntryPoints::Movie_GetTotalFrames, &GetTotalFrames)},
        {"Player_PlayFrame", Export(&ReplayEntryPoints::Player_PlayFrame, &PlayFrame)},
        {"Player_StopTimer", Export(&ReplayEntryPoints::Player_StopTimer, &StopTimer)},
        {"Player_ShutDownSound", Export(&ReplayEntryPoints::Player_ShutDownSound, &ShutDownSound)},
        {"Player_ShutDownVideo", Export(&ReplayEntryPoints::Player_ShutDownVideo, &ShutDownVideo)},
        {"Player_ShutDownMovie", Export(&ReplayEntryPoints::Player_ShutDownMovie, &ShutDownMovie)},
        {"Player_ShutDownSoundSystem", Export(&ReplayEntryPoints::Player_ShutDownSoundSystem, &ShutDownSoundSystem)},
    };
}

}  // namespace doubles
