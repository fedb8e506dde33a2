// The player library WINPLAY.DLL as the replay path binds it at run time: the types of its entries and
// the table they are bound into. The library exports them with the C calling convention.
#pragma once

#include <cstdint>

#include <windows.h>
#include <ddraw.h>

// The C calling convention, as the platform names it.
#define PLAYERAPI WINAPIV

// Movie, video and sound handles: 32-bit values the library writes through the address it is given.
using PlayerHandle = uint32_t;

using PlayerPassInDirectDrawObjectProc = int32_t(PLAYERAPI*)(LPDIRECTDRAW2 directDraw);
using PlayerInitMovieProc = int32_t(PLAYERAPI*)(PlayerHandle* movie, int32_t reserved1, int32_t reserved2,
                                                const char* path, int32_t probeBytes);
using MovieGetFormatProc = int32_t(PLAYERAPI*)(PlayerHandle movie);
using PlayerInitVideoProc = int32_t(PLAYERAPI*)(PlayerHandle* video, PlayerHandle movie, int32_t width,
                                                int32_t height, int32_t x, int32_t y, int32_t left, int32_t top,
                                                int32_t right, int32_t bottom, int32_t interlaced,
                                                int32_t scaleToFill, int32_t maxSkippedFrames);
using MovieGetSizeProc = int32_t(PLAYERAPI*)(PlayerHandle movie);
using PlayerInitPlaybackModeProc = int32_t(PLAYERAPI*)(HWND window, PlayerHandle video, int32_t pageFlipping,
                                                       int32_t displayBits);
using PlayerBlankScreenProc = void(PLAYERAPI*)(RECT area);
using PlayerInitSoundSystemProc = int32_t(PLAYERAPI*)(HWND window);
using PlayerInitSoundProc = int32_t(PLAYERAPI*)(PlayerHandle* sound, int32_t deviceBufferBytes,
                                                int32_t expansion, int32_t playedAsStored, int32_t queueFrames,
                                                int32_t channels, int32_t rate, int32_t precision,
                                                int32_t attenuation);
using MovieGetSoundValueProc = int32_t(PLAYERAPI*)(PlayerHandle movie);
using MovieSetSyncAdjustProc = int32_t(PLAYERAPI*)(PlayerHandle movie, PlayerHandle sound, int32_t adjust);
using PlayerInitMoviePlaybackProc = int32_t(PLAYERAPI*)(PlayerHandle movie, PlayerHandle video,
                                                        PlayerHandle sound);
using PlayerTimerProc = void(PLAYERAPI*)(PlayerHandle movie);
using MovieGetFrameProc = int32_t(PLAYERAPI*)(PlayerHandle movie);
using PlayerPlayFrameProc = int32_t(PLAYERAPI*)(PlayerHandle movie, PlayerHandle video, PlayerHandle sound,
                                                int32_t noWait, RECT* playRect, int32_t noDraw, int32_t reserved1,
                                                int32_t reserved2);
using PlayerShutDownProc = void(PLAYERAPI*)(PlayerHandle* handle);
using PlayerShutDownSoundSystemProc = void(PLAYERAPI*)();

// The library's entries, in the order they are bound.
struct ReplayEntryPoints {
    PlayerPassInDirectDrawObjectProc Player_PassInDirectDrawObject;
    PlayerInitMovieProc Player_InitMovie;
    MovieGetFormatProc Movie_GetFormat;
    PlayerInitVideoProc Player_InitVideo;
    MovieGetSizeProc Movie_GetXSize;
    MovieGetSizeProc Movie_GetYSize;
    PlayerInitPlaybackModeProc Player_InitPlaybackMode;
    PlayerBlankScreenProc Player_BlankScreen;
    PlayerInitSoundSystemProc Player_InitSoundSystem;
    PlayerInitSoundProc Player_InitSound;
    MovieGetSoundValueProc Movie_GetSoundPrecision;
    MovieGetSoundValueProc Movie_GetSoundChannels;
    MovieGetSoundValueProc Movie_GetSoundRate;
    MovieSetSyncAdjustProc Movie_SetSyncAdjust;
    PlayerInitMoviePlaybackProc Player_InitMoviePlayback;
    PlayerTimerProc Player_StartTimer;
    MovieGetFrameProc Movie_GetCurrentFrame;
    MovieGetFrameProc Movie_GetTotalFrames;
    PlayerPlayFrameProc Player_PlayFrame;
    PlayerTimerProc Player_StopTimer;
    PlayerShutDownProc Player_ShutDownSound;
    PlayerShutDownProc Player_ShutDownVideo;
    PlayerShutDownProc Player_ShutDownMovie;
    PlayerShutDownSoundSystemProc Player_ShutDownSoundSystem;
    // Looked up by the name "Player_ShutDownSoundSystem" once more and called right after the first.
    PlayerShutDownSoundSystemProc FinalShutDown;
};

// Binds every entry of `entries` from `library` in table order; false when any name is missing.
bool BindReplayEntryPoints(HMODULE library, ReplayEntryPoints& entries);
