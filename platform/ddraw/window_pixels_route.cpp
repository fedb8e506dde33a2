#include "ddraw/window_pixels_route.h"

#include <SDL.h>

namespace {

// 0xAARRGGBB words, alpha or not: what the stretch writes.
bool IsScreenWords(Uint32 format) { return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888; }

// The window's pixels, null unless they are screen words. SDL makes them anew whenever the window's size changes,
// as when it goes full screen, so they are asked for each time.
SDL_Surface* ScreenWordsOf(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface != nullptr && IsScreenWords(surface->format->format) ? surface : nullptr;
}

}  // namespace

std::unique_ptr<WindowPixelsRoute> WindowPixelsRoute::Open(const DisplayWindow& window) {
    if (!IsScreenWords(SDL_GetWindowPixelFormat(window.sdl())))
        return nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (ScreenWordsOf(window.sdl()) == nullptr)
        return nullptr;
    return std::unique_ptr<WindowPixelsRoute>(new WindowPixelsRoute(window));
}

// The stretch follows each picture's own size.
bool WindowPixelsRoute::SetMode(int, int, int) { return true; }

void WindowPixelsRoute::ShowBlack() {
    SDL_Surface* surface = ScreenWordsOf(window_.sdl());
    if (surface == nullptr)
        return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_.sdl());
}

void WindowPixelsRoute::Show(const ModePicture& picture) {
    SDL_Surface* surface = ScreenWordsOf(window_.sdl());
    if (surface == nullptr || SDL_LockSurface(surface) != 0)
        return;
    stretch_.Show(picture, {static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h});
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_.sdl());
}
