// A window's own pixels as 0xAARRGGBB words, which SDL hands to the X server as they are (through shared memory
// where it has it): for the route that stretches whole pictures into them rather than drawing through a GL.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace screen {

// Rows `pitch` bytes apart.
struct WindowPixels {
    uint8_t* topRow;
    int pitch;
    int width;
    int height;
};

// Makes the window's pixels, SDL told from now on to hand them over as they are rather than draw them through a GL
// texture of its own, which it reads once, when it first makes a window's pixels. False, telling SDL nothing, where
// they are not such words.
bool MakeWindowPixels(SDL_Window* window);

// The window's pixels, locked, while they are such words; SDL makes them anew whenever the window's size changes,
// as when it goes full screen. False when there are none to write.
bool LockWindowPixels(SDL_Window* window, WindowPixels& pixels);
// Unlocks the pixels locked last and puts them on the screen.
void ShowWindowPixels(SDL_Window* window);

}  // namespace screen
