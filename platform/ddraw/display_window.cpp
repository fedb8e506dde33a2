#include "ddraw/display_window.h"

#include <SDL.h>

#include "user32/sdl_window.h"

namespace ddraw {

std::unique_ptr<DisplayWindow> DisplayWindow::Open(HWND focusWindow, int width, int height) {
    if (!user32::InitSdlVideo())
        return nullptr;
    // On the platform the exclusive display belongs to the window that asked for it. Taking that window, made
    // while the user chose the movie, spares making a new one and waiting for the window manager to map it.
    SDL_Window* borrowed = user32::SdlWindowOf(focusWindow);
    if (borrowed != nullptr && SDL_SetWindowFullscreen(borrowed, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        SDL_ShowWindow(borrowed);
        return std::unique_ptr<DisplayWindow>(new DisplayWindow(borrowed, focusWindow));
    }
    SDL_Window* own = SDL_CreateWindow("Flickwright", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (own == nullptr)
        return nullptr;
    return std::unique_ptr<DisplayWindow>(new DisplayWindow(own, nullptr));
}

DisplayWindow::~DisplayWindow() {
    if (!Alive())
        return;
    if (borrowedFrom_ == nullptr) {
        SDL_DestroyWindow(window_);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    SDL_HideWindow(window_);
}

bool DisplayWindow::Alive() const { return borrowedFrom_ == nullptr || user32::SdlWindowOf(borrowedFrom_) == window_; }

void DisplayWindow::Focus() const {
    // Escape is read from the keyboard state, which follows the focused window: this one, as on the platform.
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
}

}  // namespace ddraw
