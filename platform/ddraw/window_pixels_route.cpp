#include "ddraw/window_pixels_route.h"

#include <algorithm>

std::unique_ptr<WindowPixelsRoute> WindowPixelsRoute::Open(const DisplayWindow& window) {
    if (!TakeWindowPixels(window.sdl()))
        return nullptr;
    return std::unique_ptr<WindowPixelsRoute>(new WindowPixelsRoute(window));
}

// The stretch follows each picture's own size.
bool WindowPixelsRoute::SetMode(int, int, int) { return true; }

void WindowPixelsRoute::ShowBlack() {
    ScreenPixels screen{};
    if (!LockWindowPixels(window_.sdl(), screen))
        return;
    for (int y = 0; y < screen.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(screen.topRow + static_cast<intptr_t>(y) * screen.pitch);
        std::fill_n(row, screen.width, 0xFF000000u);
    }
    ShowWindowPixels(window_.sdl());
}

void WindowPixelsRoute::Show(const ModePicture& picture) {
    ScreenPixels screen{};
    if (!LockWindowPixels(window_.sdl(), screen))
        return;
    stretch_.Show(picture, screen);
    ShowWindowPixels(window_.sdl());
}
