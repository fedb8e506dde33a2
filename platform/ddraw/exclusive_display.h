// The display an exclusive full-screen DirectDraw owner takes: a display window (the window that asked for it,
// or one of its own) showing the current display mode (640 x 480 unless set) on its screen (screen/screen.h).
// Modes are set and pictures shown only once it is open; a borrowed window destroyed since is left alone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "ddraw/display_window.h"
#include "screen/screen.h"
#include "user32/user32.h"

namespace ddraw {

class ExclusiveDisplay {
public:
    // Shown by the route chosen for pictures in memory, or by `route` as a test picks it.
    explicit ExclusiveDisplay(std::optional<screen::Route> route = std::nullopt) : route_(route) {}

    // Shows the display full screen on `focusWindow`'s window, or on one of its own for a window the window
    // system did not make; false when no display can be opened.
    bool Open(HWND focusWindow);

    // The mode surfaces are made in; only 16 (RGB565) and 32 (XRGB8888) bits per pixel exist.
    bool SetMode(int width, int height, int bitsPerPixel);
    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }

    // Shows one picture in the current mode, rows `pitch` bytes apart.
    void Present(const uint8_t* pixels, int pitch);

private:
    std::optional<screen::Route> route_;
    // Declared before the screen, which draws on it and so must go first.
    std::unique_ptr<DisplayWindow> window_;
    std::unique_ptr<screen::Screen> screen_;
    int width_ = 640;
    int height_ = 480;
    int bitsPerPixel_ = 32;
    bool showsBlack_ = false;  // the screen holds a picture of black only
};

// Called with every picture any exclusive display shows, in its mode's pixels; null calls nothing.
using PresentObserver = void (*)(const uint8_t* pixels, int pitch, int width, int height, int bitsPerPixel);
void ObservePresentedPictures(PresentObserver observer);

}  // namespace ddraw
