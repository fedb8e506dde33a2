// The player library WINPLAY.DLL as the replay path binds it at run time: the table its entries are bound into,
// each of the type the library declares it with.
#pragma once

#include <windows.h>
#include <winplay.h>

// The library's entries, in the order they are bound.
struct ReplayEntryPoints {
    decltype(&::Player_PassInDirectDrawObject) Player_PassInDirectDrawObject;
    decltype(&::Player_InitMovie) Player_InitMovie;
    decltype(&::Movie_GetFormat) Movie_GetFormat;
    decltype(&::Player_InitVideo) Player_InitVideo;
    decltype(&::Movie_GetXSize) Movie_GetXSize;
    decltype(&::Movie_GetYSize) Movie_GetYSize;
    decltype(&::Player_InitPlaybackMode) Player_InitPlaybackMode;
    decltype(&::Player_BlankScreen) Player_BlankScreen;
    decltype(&::Player_InitSoundSystem) Player_InitSoundSystem;
    decltype(&::Player_InitSound) Player_InitSound;
    decltype(&::Movie_GetSoundPrecision) Movie_GetSoundPrecision;
    decltype(&::Movie_GetSoundChannels) Movie_GetSoundChannels;
    decltype(&::Movie_GetSoundRate) Movie_GetSoundRate;
    decltype(&::Movie_SetSyncAdjust) Movie_SetSyncAdjust;
    decltype(&::Player_InitMoviePlayback) Player_InitMoviePlayback;
    decltype(&::Player_StartTimer) Player_StartTimer;
    decltype(&::Movie_GetCurrentFrame) Movie_GetCurrentFrame;
    decltype(&::Movie_GetTotalFrames) Movie_GetTotalFrames;
    decltype(&::Player_PlayFrame) Player_PlayFrame;
    decltype(&::Player_StopTimer) Player_StopTimer;
    decltype(&::Player_ShutDownSound) Player_ShutDownSound;
    decltype(&::Player_ShutDownVideo) Player_ShutDownVideo;
    decltype(&::Player_ShutDownMovie) Player_ShutDownMovie;
    decltype(&::Player_ShutDownSoundSystem) Player_ShutDownSoundSystem;
    // Looked up by the name "Player_ShutDownSoundSystem" once more and called right after the first.
    decltype(&::Player_ShutDownSoundSystem) FinalShutDown;
};

// Binds every entry of `entries` from `library` in table order; false when any name is missing.
bool BindReplayEntryPoints(HMODULE library, ReplayEntryPoints& entries);
