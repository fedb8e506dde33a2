// The display an exclusive full-screen DirectDraw owner takes: the window that asked for it (the program's own,
// made while the user chose the movie) or else a window of its own, full screen and holding keyboard focus,
// showing the current display mode (640 x 480 unless set) scaled with its shape kept.
#pragma once

#include <cstdint>

#include "ddraw/screen_stretch.h"
#include "user32/user32.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class ExclusiveDisplay {
public:
    ExclusiveDisplay() = default;
    ExclusiveDisplay(const ExclusiveDisplay&) = delete;
    ExclusiveDisplay& operator=(const ExclusiveDisplay&) = delete;
    ~ExclusiveDisplay();

    // Shows the display full screen on `focusWindow`'s window, or on one of its own for a window the window
    // system did not make; false when no display can be opened.
    bool Take(HWND focusWindow);
    bool taken() const { return window_ != nullptr; }

    // The mode surfaces are made in; only 16 (RGB565) and 32 (XRGB8888) bits per pixel exist.
    bool SetMode(int width, int height, int bitsPerPixel);
    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }

    // Shows one picture in the current mode, rows `pitch` bytes apart.
    void Present(const uint8_t* pixels, int pitch);

private:
    bool MakeTexture();
    void FinishTaking();
    void ShowOnWindowPixels(const uint8_t* pixels, int pitch);
    // False once a borrowed window is gone, when nothing may be drawn on it.
    bool WindowAlive() const;

    SDL_Window* window_ = nullptr;
    HWND borrowedFrom_ = nullptr;  // the focus window's handle when window_ is its window
    // Pictures go straight to the window's own pixels where they are 32-bit; a renderer draws them elsewhere.
    bool drawsOnWindowPixels_ = false;
    ScreenStretch stretch_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 640;
    int height_ = 480;
    int bitsPerPixel_ = 32;
    bool showsBlack_ = false;  // the screen holds a picture of black only
};

// Called with every picture any exclusive display shows, in its mode's pixels; null calls nothing.
using PresentObserver = void (*)(const uint8_t* pixels, int pitch, int width, int height, int bitsPerPixel);
void ObservePresentedPictures(PresentObserver observer);
