#include "ddraw/window_pixels_route.h"

#include <algorithm>

namespace ddraw {

std::unique_ptr<WindowPixelsRoute> WindowPixelsRoute::Open(const DisplayWindow& window) {
    if (!user32::TakeWindowPixels(window.sdl()))
        return nullptr;
    return std::unique_ptr<WindowPixelsRoute>(new WindowPixelsRoute(window));
}

// The stretch follows each picture's own size.
bool WindowPixelsRoute::SetMode(int, int, int) { return true; }

void WindowPixelsRoute::ShowBlack() {
    user32::ScreenPixels screen{};
    if (!user32::LockWindowPixels(window_.sdl(), screen))
        return;
    for (int y = 0; y < screen.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(screen.topRow + static_cast<intptr_t>(y) * screen.pitch);
        std::fill_n(row, screen.width, 0xFF000000u);
    }
    user32::ShowWindowPixels(window_.sdl());
}

void WindowPixelsRoute::Show(const ModePicture& picture) {
    user32::ScreenPixels screen{};
    if (!user32::LockWindowPixels(window_.sdl(), screen))
        return;
    stretch_.Show(picture, screen);
    user32::ShowWindowPixels(window_.sdl());
}

}  // namespace ddraw
