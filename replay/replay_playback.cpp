#include "replay/replay_playback.h"

#include <windows.h>
#include <ddraw.h>

#include "replay/replay_entry_points.h"
#include "shell/shell_state.h"

namespace {

constexpr char PlayerLibraryName[] = "WINPLAY.DLL";
constexpr char LoadPlayerLibraryError[] = "Error load WINPLAY.DLL";
constexpr char CreateDirectDrawError[] = "Error create DirectDraw";

// What the player library is asked for; imports/winplay.h says what each argument means.
constexpr int32_t MovieProbeBytes = 0x200000;
constexpr int32_t PlayAreaWidth = 640;
constexpr int32_t PlayAreaHeight = 480;
constexpr int32_t PictureBottomRow = 240;  // the picture's top at this less its height: its bottom on this movie row
constexpr int32_t Interlaced = 0;
constexpr int32_t ScaleToFill = 1;
constexpr int32_t MaxSkippedFrames = 13;
constexpr int32_t PageFlipping = 1;
constexpr int32_t KeepDisplayMode = 0;
constexpr int32_t SoundDeviceBufferBytes = 0x4000;
constexpr int32_t AdpcmPrecision = 4;  // 4-bit ADPCM, which expands four times when decoded
constexpr int32_t AdpcmExpansion = 4;
constexpr int32_t SoundQueueFrames = 4096;
constexpr int32_t FullVolume = 0;
constexpr int32_t SyncAdjustMilliseconds = 4;

ReplayEntryPoints replayEntryPoints;
PlayerHandle movie;
PlayerHandle video;
PlayerHandle sound;

}  // namespace

void RunReplayPlayback() {
    HMODULE library;
    LPDIRECTDRAW lpdd_ = nullptr;
    LPDIRECTDRAW2 lpdd = nullptr;
    int32_t result;
    RECT rcPlayRect = {0, 0, PlayAreaWidth, PlayAreaHeight};

    ShowWindow(mainWindow, SW_HIDE);
    UpdateWindow(mainWindow);

    library = LoadLibraryA(PlayerLibraryName);
    // Every entry is needed; a missing one would be called through a null pointer.
    if (library == nullptr || !BindReplayEntryPoints(library, replayEntryPoints)) {
        MessageBoxA(nullptr, LoadPlayerLibraryError, nullptr, MB_OK);
        return;
    }
    const ReplayEntryPoints& player = replayEntryPoints;

    ShowCursor(FALSE);
    DirectDrawCreate(nullptr, &lpdd_, nullptr);
    if (lpdd_ != nullptr)
        lpdd_->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&lpdd));
    if (lpdd == nullptr) {
        // The cursor was just hidden for playback; the user needs it back to answer the message.
        ShowCursor(TRUE);
        MessageBoxA(nullptr, CreateDirectDrawError, nullptr, MB_OK);
        return;
    }
    lpdd->SetCooperativeLevel(mainWindow, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);

    result = player.Player_PassInDirectDrawObject(lpdd);
    result = player.Player_InitMovie(&movie, 0, 0, MovieFileRequest.lpstrFile, MovieProbeBytes);
    player.Movie_GetFormat(movie);
    const int32_t verticalOffset = PictureBottomRow - player.Movie_GetYSize(movie);
    const int32_t height = player.Movie_GetYSize(movie);
    const int32_t width = player.Movie_GetXSize(movie);
    result = player.Player_InitVideo(&video, movie, width, height, 0, verticalOffset, 0, 0, PlayAreaWidth,
                                     PlayAreaHeight, Interlaced, ScaleToFill, MaxSkippedFrames);
    result = player.Player_InitPlaybackMode(mainWindow, video, PageFlipping, KeepDisplayMode);
    player.Player_BlankScreen(rcPlayRect);
    result = player.Player_InitSoundSystem(mainWindow);
    const int32_t precision = player.Movie_GetSoundPrecision(movie);
    const int32_t rate = player.Movie_GetSoundRate(movie);
    const int32_t channels = player.Movie_GetSoundChannels(movie);
    const int32_t expansion = player.Movie_GetSoundPrecision(movie) == AdpcmPrecision ? AdpcmExpansion : 1;
    const int32_t playedAsStored = player.Movie_GetSoundPrecision(movie) == AdpcmPrecision ? 0 : 1;
    result = player.Player_InitSound(&sound, SoundDeviceBufferBytes, expansion, playedAsStored, SoundQueueFrames,
                                     channels, rate, precision, FullVolume);
    result = player.Movie_SetSyncAdjust(movie, sound, SyncAdjustMilliseconds);
    result = player.Player_InitMoviePlayback(movie, video, sound);
    player.Player_StartTimer(movie);
    player.Player_BlankScreen(rcPlayRect);

    while (player.Movie_GetCurrentFrame(movie) < player.Movie_GetTotalFrames(movie) && result == 0) {
        result = player.Player_PlayFrame(movie, video, sound, 0, &rcPlayRect, 0, 0, 0);
        if (GetAsyncKeyState(VK_ESCAPE) & 0xFF00)
            break;
    }

    ShowWindow(mainWindow, SW_HIDE);

    player.Player_StopTimer(movie);
    player.Player_ShutDownSound(&sound);
    player.Player_ShutDownVideo(&video);
    player.Player_ShutDownMovie(&movie);
    player.Player_ShutDownSoundSystem();
    player.FinalShutDown();

    if (lpdd != nullptr)
        lpdd->Release();
}
