// A window's own pixels as 0xAARRGGBB words, which SDL hands to the X server as they are (through shared memory
// where it has it): for the stand-ins that put whole pictures on a window themselves rather than through a GL.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace user32 {

// Screen pixels as 0xAARRGGBB words, rows `pitch` bytes apart.
struct ScreenPixels {
    uint8_t* topRow;
    int pitch;
    int width;
    int height;
};

// Whether the window's pixels are such words. From the first call on, SDL is told to hand them over as they are
// rather than draw them through a GL texture of its own, which it reads once, when it first makes a window's pixels.
bool TakeWindowPixels(SDL_Window* window);

// The window's pixels, locked, while they are such words; SDL makes them anew whenever the window's size changes,
// as when it goes full screen. False when there are none to write.
bool LockWindowPixels(SDL_Window* window, ScreenPixels& pixels);
// Unlocks the pixels locked last and puts them on the screen.
void ShowWindowPixels(SDL_Window* window);

}  // namespace user32
