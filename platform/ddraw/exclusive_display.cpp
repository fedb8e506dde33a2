#include "ddraw/exclusive_display.h"

#include "ddraw/black_picture.h"
#include "user32/sdl_window.h"

namespace ddraw {

namespace {

PresentObserver presentObserver = nullptr;

screen::PixelFormat FormatOf(int bitsPerPixel) {
    return bitsPerPixel == 16 ? screen::PixelFormat::Rgb565 : screen::PixelFormat::Xrgb8888;
}

}  // namespace

void ObservePresentedPictures(PresentObserver observer) { presentObserver = observer; }

bool ExclusiveDisplay::Open(HWND focusWindow) {
    if (window_ != nullptr)
        return true;
    window_ = DisplayWindow::Open(focusWindow, width_, height_);
    if (window_ == nullptr)
        return false;
    // Stretched to the screen, each pixel of a mode stays a sharp block, as a full-screen quad sampled nearest
    // shows it.
    const screen::Filter filter = screen::Filter::Nearest;
    screen_ = route_.has_value() ? screen::Screen::OpenRoute(window_->sdl(), *route_, filter)
                                 : screen::Screen::Open(window_->sdl(), screen::Drawer::Processor, filter);
    if (screen_ == nullptr || !screen_->SetMode(width_, height_, FormatOf(bitsPerPixel_))) {
        screen_.reset();
        window_.reset();
        return false;
    }
    window_->Focus();
    screen_->ShowBlack();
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
    return !window_->Alive() || screen_->SetMode(width, height, FormatOf(bitsPerPixel));
}

void ExclusiveDisplay::Present(const uint8_t* pixels, int pitch) {
    if (presentObserver != nullptr)
        presentObserver(pixels, pitch, width_, height_, bitsPerPixel_);
    if (!window_->Alive())
        return;
    const bool black = IsBlackPicture({pixels, pitch, width_, height_, bitsPerPixel_});
    if (!black || !showsBlack_) {
        screen_->Show({pixels, pitch, width_, height_, FormatOf(bitsPerPixel_)});
        showsBlack_ = black;
    }
    // Nobody pumps window messages during this kind of playback; the window must still answer its desktop.
    user32::PumpSdlEvents();
}

}  // namespace ddraw
