// The window an exclusive display shows on: the one that asked for it, taken full screen, or else one of its own.
#pragma once

#include <memory>

#include "user32/user32.h"

struct SDL_Window;

namespace ddraw {

class DisplayWindow {
public:
    // `focusWindow`'s window made full screen and shown, or, for a window the window system did not make, a
    // full-screen window of its own `width` x `height` where not full screen; null when neither can be had.
    static std::unique_ptr<DisplayWindow> Open(HWND focusWindow, int width, int height);

    DisplayWindow(const DisplayWindow&) = delete;
    DisplayWindow& operator=(const DisplayWindow&) = delete;
    // A borrowed window goes back hidden and no longer full screen; a window of its own is destroyed.
    ~DisplayWindow();

    SDL_Window* sdl() const { return window_; }
    // False once a borrowed window is gone, when nothing may be drawn on it nor made or let go for it.
    bool Alive() const;
    // Raised with the keyboard focus.
    void Focus() const;

private:
    DisplayWindow(SDL_Window* window, HWND borrowedFrom) : window_(window), borrowedFrom_(borrowedFrom) {}

    SDL_Window* window_;
    HWND borrowedFrom_;  // the focus window's handle when window_ is its window
};

}  // namespace ddraw
