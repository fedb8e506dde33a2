// One pixel of the X server's screen as a person sees it, at any depth. Apart from the tests, whose framework's
// names Xlib's macros would clash with.
#pragma once

#include <array>

// Red, green and blue widened to 8 bits; -1 each when the screen cannot be read.
std::array<int, 3> XScreenColour(int x, int y);
