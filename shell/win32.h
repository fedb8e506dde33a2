// The window system, open-file dialog and kernel calls of this program: the platform SDK's headers on
// Windows, our own declarations of the same names elsewhere. The implementation is chosen by the link.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <commdlg.h>
#else
#include "comdlg32/comdlg32.h"
#include "kernel32/kernel32.h"
#include "user32/user32.h"
#endif
