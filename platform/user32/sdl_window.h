// What the other stand-ins take from the window system's stand-in: the SDL window behind a window handle,
// and a way to keep SDL's events flowing on paths that pump no window messages.
#pragma once

#include "user32/user32.h"

struct SDL_Window;

namespace user32 {

// Starts SDL's video and event subsystems once; false when no display can be opened.
bool InitSdlVideo();

// The SDL window behind a window handle made by CreateWindowExA; null for an unknown handle.
SDL_Window* SdlWindowOf(HWND window);

// Moves SDL's pending events into the window-message queue and the key state; dispatches nothing.
void PumpSdlEvents();

}  // namespace user32
