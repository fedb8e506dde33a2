#include "replay/replay_entry_points.h"

namespace {

// Library entries travel as FARPROC; the generic function type in between keeps the casts warning-free.
using GenericProc = void (*)();

template <typename Proc>
void BindEntry(HMODULE library, const char* name, Proc& entry, bool& allBound) {
    entry = reinterpret_cast<Proc>(reinterpret_cast<GenericProc>(GetProcAddress(library, name)));
    allBound = allBound && entry != nullptr;
}

}  // namespace

bool BindReplayEntryPoints(HMODULE library, ReplayEntryPoints& entries) {
    bool allBound = true;
    BindEntry(library, "Player_PassInDirectDrawObject", entries.Player_PassInDirectDrawObject, allBound);
    BindEntry(library, "Player_InitMovie", entries.Player_InitMovie, allBound);
    BindEntry(library, "Movie_GetFormat", entries.Movie_GetFormat, allBound);
    BindEntry(library, "Player_InitVideo", entries.Player_InitVideo, allBound);
    BindEntry(library, "Movie_GetXSize", entries.Movie_GetXSize, allBound);
    BindEntry(library, "Movie_GetYSize", entries.Movie_GetYSize, allBound);
    BindEntry(library, "Player_InitPlaybackMode", entries.Player_InitPlaybackMode, allBound);
    BindEntry(library, "Player_BlankScreen", entries.Player_BlankScreen, allBound);
    BindEntry(library, "Player_InitSoundSystem", entries.Player_InitSoundSystem, allBound);
    BindEntry(library, "Player_InitSound", entries.Player_InitSound, allBound);
    BindEntry(library, "Movie_GetSoundPrecision", entries.Movie_GetSoundPrecision, allBound);
    BindEntry(library, "Movie_GetSoundChannels", entries.Movie_GetSoundChannels, allBound);
    BindEntry(library, "Movie_GetSoundRate", entries.Movie_GetSoundRate, allBound);
    BindEntry(library, "Movie_SetSyncAdjust", entries.Movie_SetSyncAdjust, allBound);
    BindEntry(library, "Player_InitMoviePlayback", entries.Player_InitMoviePlayback, allBound);
    BindEntry(library, "Player_StartTimer", entries.Player_StartTimer, allBound);
    BindEntry(library, "Movie_GetCurrentFrame", entries.Movie_GetCurrentFrame, allBound);
    BindEntry(library, "Movie_GetTotalFrames", entries.Movie_GetTotalFrames, allBound);
    BindEntry(library, "Player_PlayFrame", entries.Player_PlayFrame, allBound);
    BindEntry(library, "Player_StopTimer", entries.Player_StopTimer, allBound);
    BindEntry(library, "Player_ShutDownSound", entries.Player_ShutDownSound, allBound);
    BindEntry(library, "Player_ShutDownVideo", entries.Player_ShutDownVideo, allBound);
    BindEntry(library, "Player_ShutDownMovie", entries.Player_ShutDownMovie, allBound);
    BindEntry(library, "Player_ShutDownSoundSystem", entries.Player_ShutDownSoundSystem, allBound);
    BindEntry(library, "Player_ShutDownSoundSystem", entries.FinalShutDown, allBound);
    return allBound;
}
