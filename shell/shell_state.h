// The shell's process-wide state: what the playback paths read from the application shell.
#pragma once

#include <windows.h>
#include <commdlg.h>

extern HINSTANCE appInstance;
extern HWND mainWindow;
extern OPENFILENAMEA MovieFileRequest;  // its file field points at the chosen path after a successful dialog

// The platform's path separator, which DeriveInitialFolder looks for in the command line; the build names it.
constexpr char PathSeparator = FLICKWRIGHT_PATH_SEPARATOR;
