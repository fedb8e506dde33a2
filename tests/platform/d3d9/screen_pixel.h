// One pixel of the screen as the X server holds it: what a person would see. Apart from the tests, whose
// framework's names Xlib's macros would clash with.
#pragma once

struct ScreenColour {
    int r, g, b;  // -1 each when the screen cannot be read
};

ScreenColour ScreenPixel(int x, int y);
