// Shared between the parts of the window system's stand-in; not part of its surface.
#pragma once

#include <SDL.h>

#include "user32/user32.h"

namespace user32 {

// Window classes.
WNDPROC WindowProcedureOfClass(LPCSTR className);
void CountClassWindow(LPCSTR className, int change);

// Windows.
HWND WindowOfSdlId(Uint32 sdlWindowId);
WNDPROC WindowProcedureOf(HWND window);

// Message queue of the calling thread.
void PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void DropWindowMessages(HWND window);

// Keyboard.
int VirtualKeyOfScancode(SDL_Scancode scancode);
void NoteKeyPressed(SDL_Scancode scancode);

}  // namespace user32
