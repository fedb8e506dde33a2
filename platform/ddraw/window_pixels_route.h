// Pictures stretched straight into the window's own pixels, which SDL hands to the X server as they are (shared
// memory where it has it) once told not to draw them through a GL texture of its own. The one copy left is the
// stretch, far less than shading every screen pixel through a GL.
#pragma once

#include <memory>

#include "ddraw/display_window.h"
#include "ddraw/screen_route.h"
#include "ddraw/screen_stretch.h"
#include "user32/window_pixels.h"

namespace ddraw {

class WindowPixelsRoute final : public ScreenRoute {
public:
    // Null where the window's pixels are not 32-bit words, the only ones the stretch writes.
    static std::unique_ptr<WindowPixelsRoute> Open(const DisplayWindow& window);

    bool SetMode(int width, int height, int bitsPerPixel) override;
    void ShowBlack() override;
    void Show(const ModePicture& picture) override;

private:
    explicit WindowPixelsRoute(const DisplayWindow& window) : window_(window) {}

    const DisplayWindow& window_;
    ScreenStretch stretch_;
};

}  // namespace ddraw
