#include "ddraw/exclusive_display.h"

#include <SDL.h>

#include "user32/sdl_window.h"

namespace {
PresentObserver presentObserver = nullptr;
}  // namespace

void ObservePresentedPictures(PresentObserver observer) { presentObserver = observer; }

ExclusiveDisplay::~ExclusiveDisplay() {
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
}

bool ExclusiveDisplay::Take() {
    if (window_ != nullptr)
        return true;
    if (!InitSdlVideo())
        return false;
    window_ = SDL_CreateWindow("Flickwright", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (window_ == nullptr)
        return false;
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr || !MakeTexture()) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    // Escape is read from the keyboard state, which follows the focused window: this one, as on the platform.
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    PumpSdlEvents();
    return true;
}

bool ExclusiveDisplay::SetMode(int width, int height, int bitsPerPixel) {
    if (width <= 0 || height <= 0 || (bitsPerPixel != 16 && bitsPerPixel != 32))
        return false;
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    return window_ == nullptr || MakeTexture();
}

bool ExclusiveDisplay::MakeTexture() {
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    const Uint32 format = bitsPerPixel_ == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    // The mode's picture is stretched to the screen with its shape kept; the bars stay black.
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    return texture_ != nullptr;
}

void ExclusiveDisplay::Present(const uint8_t* pixels, int pitch) {
    if (presentObserver != nullptr)
        presentObserver(pixels, pitch, width_, height_, bitsPerPixel_);
    if (window_ == nullptr)
        return;
    SDL_UpdateTexture(texture_, nullptr, pixels, pitch);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    // Nobody pumps window messages during this kind of playback; the window must still answer its desktop.
    PumpSdlEvents();
}
