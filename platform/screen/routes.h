// The routes a screen takes (screen.h), each opened on one window; null where the window cannot have it.
#pragma once

#include <memory>

#include "screen/screen.h"

namespace screen {

// Null where the window's pixels are not 32-bit words, the only ones the stretch writes.
std::unique_ptr<Screen> OpenWindowPixelsRoute(SDL_Window* window, Filter filter);
// Shows only a GL's pictures: pictures in memory never come this way.
std::unique_ptr<Screen> OpenGlRoute(SDL_Window* window, Filter filter);
// SDL's GLES 2 renderer where there is one, else the first of SDL's renderers that works on the window. Shows only
// pictures in memory in the modes' formats (XRGB8888, RGB565): a GL's never come this way.
std::unique_ptr<Screen> OpenRendererRoute(SDL_Window* window, Filter filter);

}  // namespace screen
