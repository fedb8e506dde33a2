// Asks for a window to be closed the way a window manager does: WM_DELETE_WINDOW through the X server.
// Kept apart from the tests because Xlib's macros clash with GoogleTest's names.
#pragma once

struct SDL_Window;

bool RequestWindowClose(SDL_Window* window);
