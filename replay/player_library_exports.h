// For the player library's implementations: included after the library's own declarations of its exports, it
// checks that each has exactly the type the replay path binds it as (replay_entry_points.h).
#pragma once

#include <type_traits>

#include "replay/replay_entry_points.h"

static_assert(std::is_same_v<decltype(&Player_PassInDirectDrawObject), PlayerPassInDirectDrawObjectProc>);
static_assert(std::is_same_v<decltype(&Player_InitMovie), PlayerInitMovieProc>);
static_assert(std::is_same_v<decltype(&Movie_GetFormat), MovieGetFormatProc>);
static_assert(std::is_same_v<decltype(&Player_InitVideo), PlayerInitVideoProc>);
static_assert(std::is_same_v<decltype(&Movie_GetXSize), MovieGetSizeProc>);
static_assert(std::is_same_v<decltype(&Movie_GetYSize), MovieGetSizeProc>);
static_assert(std::is_same_v<decltype(&Player_InitPlaybackMode), PlayerInitPlaybackModeProc>);
static_assert(std::is_same_v<decltype(&Player_BlankScreen), PlayerBlankScreenProc>);
static_assert(std::is_same_v<decltype(&Player_InitSoundSystem), PlayerInitSoundSystemProc>);
static_assert(std::is_same_v<decltype(&Player_InitSound), PlayerInitSoundProc>);
static_assert(std::is_same_v<decltype(&Movie_GetSoundPrecision), MovieGetSoundValueProc>);
static_assert(std::is_same_v<decltype(&Movie_GetSoundChannels), MovieGetSoundValueProc>);
static_assert(std::is_same_v<decltype(&Movie_GetSoundRate), MovieGetSoundValueProc>);
static_assert(std::is_same_v<decltype(&Movie_SetSyncAdjust), MovieSetSyncAdjustProc>);
static_assert(std::is_same_v<decltype(&Player_InitMoviePlayback), PlayerInitMoviePlaybackProc>);
static_assert(std::is_same_v<decltype(&Player_StartTimer), PlayerTimerProc>);
static_assert(std::is_same_v<decltype(&Movie_GetCurrentFrame), MovieGetFrameProc>);
static_assert(std::is_same_v<decltype(&Movie_GetTotalFrames), MovieGetFrameProc>);
static_assert(std::is_same_v<decltype(&Player_PlayFrame), PlayerPlayFrameProc>);
static_assert(std::is_same_v<decltype(&Player_StopTimer), PlayerTimerProc>);
static_assert(std::is_same_v<decltype(&Player_ShutDownSound), PlayerShutDownProc>);
static_assert(std::is_same_v<decltype(&Player_ShutDownVideo), PlayerShutDownProc>);
static_assert(std::is_same_v<decltype(&Player_ShutDownMovie), PlayerShutDownProc>);
static_assert(std::is_same_v<decltype(&Player_ShutDownSoundSystem), PlayerShutDownSoundSystemProc>);
