// The main window's class procedure.
#pragma once

#include <windows.h>

// Closing the window asks the message loop to quit; the window itself is destroyed by WinMain.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
