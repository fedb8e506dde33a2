// A player library that exports every name the RPL program binds except Player_PlayFrame, for the check that the
// program then tells the user and ends. Binding fails before any of these is called.
#define EXPORTED(name) \
    extern "C" __attribute__((visibility("default"))) int name() { return 1; }

EXPORTED(Player_PassInDirectDrawObject)
EXPORTED(Player_InitMovie)
EXPORTED(Movie_GetFormat)
EXPORTED(Player_InitVideo)
EXPORTED(Movie_GetXSize)
EXPORTED(Movie_GetYSize)
EXPORTED(Player_InitPlaybackMode)
EXPORTED(Player_BlankScreen)
EXPORTED(Player_InitSoundSystem)
EXPORTED(Player_InitSound)
EXPORTED(Movie_GetSoundPrecision)
EXPORTED(Movie_GetSoundChannels)
EXPORTED(Movie_GetSoundRate)
EXPORTED(Movie_SetSyncAdjust)
EXPORTED(Player_InitMoviePlayback)
EXPORTED(Player_StartTimer)
EXPORTED(Movie_GetCurrentFrame)
EXPORTED(Movie_GetTotalFrames)
EXPORTED(Player_StopTimer)
EXPORTED(Player_ShutDownSound)
EXPORTED(Player_ShutDownVideo)
EXPORTED(Player_ShutDownMovie)
EXPORTED(Player_ShutDownSoundSystem)
