#include "screen/window_pixels.h"

#include <SDL.h>

namespace screen {

namespace {

// 0xAARRGGBB words, alpha or not.
bool IsWords(Uint32 format) { return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888; }

SDL_Surface* WordsOf(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface != nullptr && IsWords(surface->format->format) ? surface : nullptr;
}

}  // namespace

bool MakeWindowPixels(SDL_Window* window) {
    if (!IsWords(SDL_GetWindowPixelFormat(window)))
        return false;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return WordsOf(window) != nullptr;
}

bool LockWindowPixels(SDL_Window* window, WindowPixels& pixels) {
    SDL_Surface* surface = WordsOf(window);
    if (surface == nullptr || SDL_LockSurface(surface) != 0)
        return false;
    pixels = {static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h};
    return true;
}

void ShowWindowPixels(SDL_Window* window) {
    if (SDL_Surface* surface = SDL_GetWindowSurface(window))
        SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
}

}  // namespace screen
