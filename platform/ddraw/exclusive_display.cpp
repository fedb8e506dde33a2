#include "ddraw/exclusive_display.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>

#include "user32/sdl_window.h"

namespace {
PresentObserver presentObserver = nullptr;
}  // namespace

void ObservePresentedPictures(PresentObserver observer) { presentObserver = observer; }

ExclusiveDisplay::~ExclusiveDisplay() {
    // A borrowed window that is already gone took its renderer with it.
    if (!WindowAlive())
        return;
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (borrowedFrom_ == nullptr) {
        SDL_DestroyWindow(window_);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_HideWindow(window_);
    }
}

bool ExclusiveDisplay::WindowAlive() const {
    return window_ != nullptr && (borrowedFrom_ == nullptr || SdlWindowOf(borrowedFrom_) == window_);
}

namespace {

// SDL's GLES 2 renderer uploads 32-bit pictures as they are and puts their bytes in order in its shader; its
// desktop GL renderer has the GL reorder every byte of every picture on upload, about a tenth of what playing
// costs. The context it needs is asked for here, so that SDL takes the window as it is rather than making it
// again. Null where there is no such renderer.
SDL_Renderer* CreateGles2Renderer(SDL_Window* window) {
    int driver = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers() && driver < 0; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengles2") == 0)
            driver = i;
    }
    if (driver < 0)
        return nullptr;
    int profile = 0;
    int major = 0;
    int minor = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, driver, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    return renderer;
}

// 0xAARRGGBB words, alpha or not: what the stretch writes.
bool IsScreenWords(Uint32 format) { return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888; }

bool HoldsScreenWords(const SDL_Surface* surface) { return IsScreenWords(surface->format->format); }

// The window's pixels go to the X server as they are (shared memory where it has it) when SDL is told not to
// draw them through a GL texture of its own. The one copy left to make is the stretch from the mode's picture:
// far less than shading every screen pixel through a GL. False where the window's pixels are not 32-bit words.
bool TakeWindowPixels(SDL_Window* window) {
    if (!IsScreenWords(SDL_GetWindowPixelFormat(window)))
        return false;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface != nullptr && HoldsScreenWords(surface);
}

void ShowBlackOnWindowPixels(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr)
        return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
}

}  // namespace

bool ExclusiveDisplay::Take(HWND focusWindow) {
    if (window_ != nullptr)
        return true;
    if (!InitSdlVideo())
        return false;
    // On the platform the exclusive display belongs to the window that asked for it. Taking that window, made
    // while the user chose the movie, spares making a new one and waiting for the window manager to map it.
    SDL_Window* borrowed = SdlWindowOf(focusWindow);
    if (borrowed != nullptr && SDL_SetWindowFullscreen(borrowed, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        window_ = borrowed;
        borrowedFrom_ = focusWindow;
        SDL_ShowWindow(window_);
    } else {
        window_ = SDL_CreateWindow("Flickwright", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                                   SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (window_ == nullptr)
        return false;
    if (TakeWindowPixels(window_)) {
        drawsOnWindowPixels_ = true;
        FinishTaking();
        return true;
    }
    renderer_ = CreateGles2Renderer(window_);
    if (renderer_ == nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr || !MakeTexture()) {
        if (borrowedFrom_ == nullptr)
            SDL_DestroyWindow(window_);
        else
            SDL_SetWindowFullscreen(window_, 0);
        window_ = nullptr;
        borrowedFrom_ = nullptr;
        return false;
    }
    FinishTaking();
    return true;
}

void ExclusiveDisplay::FinishTaking() {
    // Escape is read from the keyboard state, which follows the focused window: this one, as on the platform.
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
    if (drawsOnWindowPixels_) {
        ShowBlackOnWindowPixels(window_);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }
    showsBlack_ = true;
    PumpSdlEvents();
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
    showsBlack_ = false;
    if (drawsOnWindowPixels_)
        return true;
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    const Uint32 format = bitsPerPixel_ == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    // The mode's picture is stretched to the screen with its shape kept; the bars stay black.
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    return texture_ != nullptr;
}

namespace {

bool AllBlack(const uint8_t* pixels, int pitch, int rowBytes, int height) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        if (row[0] != 0 || std::memcmp(row, row + 1, static_cast<size_t>(rowBytes) - 1) != 0)
            return false;
    }
    return true;
}

}  // namespace

void ExclusiveDisplay::Present(const uint8_t* pixels, int pitch) {
    if (presentObserver != nullptr)
        presentObserver(pixels, pitch, width_, height_, bitsPerPixel_);
    if (!WindowAlive())
        return;
    // Blanking the screen that is black already shows nothing new; drawing it at full size again would hold
    // up the first picture (each blanking of the surfaces flips twice).
    const bool black = AllBlack(pixels, pitch, width_ * bitsPerPixel_ / 8, height_);
    if (black && showsBlack_) {
        PumpSdlEvents();
        return;
    }
    if (drawsOnWindowPixels_) {
        ShowOnWindowPixels(pixels, pitch);
    } else {
        SDL_UpdateTexture(texture_, nullptr, pixels, pitch);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
    showsBlack_ = black;
    // Nobody pumps window messages during this kind of playback; the window must still answer its desktop.
    PumpSdlEvents();
}

void ExclusiveDisplay::ShowOnWindowPixels(const uint8_t* pixels, int pitch) {
    // The window's pixels are made anew whenever its size changes, as when it goes full screen.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || !HoldsScreenWords(surface) || SDL_LockSurface(surface) != 0)
        return;
    stretch_.Show({pixels, pitch, width_, height_, bitsPerPixel_},
                  {static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h});
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
}
