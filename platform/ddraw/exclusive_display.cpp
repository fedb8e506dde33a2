#include "ddraw/exclusive_display.h"

#include "ddraw/black_picture.h"
#include "ddraw/renderer_route.h"
#include "ddraw/window_pixels_route.h"
#include "user32/sdl_window.h"

namespace ddraw {

namespace {

PresentObserver presentObserver = nullptr;

// The window's own pixels where they are 32-bit words; an SDL renderer for any other window.
std::unique_ptr<ScreenRoute> OpenScreenRoute(const DisplayWindow& window) {
    if (std::unique_ptr<ScreenRoute> route = WindowPixelsRoute::Open(window))
        return route;
    return RendererRoute::Open(window);
}

}  // namespace

void ObservePresentedPictures(PresentObserver observer) { presentObserver = observer; }

bool ExclusiveDisplay::Take(HWND focusWindow) {
    if (window_ != nullptr)
        return true;
    window_ = DisplayWindow::Take(focusWindow, width_, height_);
    if (window_ == nullptr)
        return false;
    route_ = OpenScreenRoute(*window_);
    if (route_ == nullptr || !route_->SetMode(width_, height_, bitsPerPixel_)) {
        route_.reset();
        window_.reset();
        return false;
    }
    window_->Focus();
    route_->ShowBlack();
    showsBlack_ = true;
    user32::PumpSdlEvents();
    return true;
}

bool ExclusiveDisplay::SetMode(int width, int height, int bitsPerPixel) {
    if (width <= 0 || height <= 0 || (bitsPerPixel != 16 && bitsPerPixel != 32))
        return false;
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    showsBlack_ = false;
    // A window gone since has nothing left to make ready.
    return !window_->Alive() || route_->SetMode(width, height, bitsPerPixel);
}

void ExclusiveDisplay::Present(const uint8_t* pixels, int pitch) {
    if (presentObserver != nullptr)
        presentObserver(pixels, pitch, width_, height_, bitsPerPixel_);
    if (!window_->Alive())
        return;
    const ModePicture picture{pixels, pitch, width_, height_, bitsPerPixel_};
    const bool black = IsBlackPicture(picture);
    if (!black || !showsBlack_) {
        route_->Show(picture);
        showsBlack_ = black;
    }
    // Nobody pumps window messages during this kind of playback; the window must still answer its desktop.
    user32::PumpSdlEvents();
}

}  // namespace ddraw
