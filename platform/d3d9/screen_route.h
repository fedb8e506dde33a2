// How a presented back buffer reaches the window: scaled smoothly to the largest size of its shape the window
// holds, centred between black bars, as a monitor shows a mode smaller than itself.
#pragma once

#include <epoxy/gl.h>

#include <memory>

struct SDL_Window;

namespace d3d9 {

class ScreenRoute {
public:
    virtual ~ScreenRoute() = default;
    // Shows the back buffer, `width` x `height` pixels of `framebuffer`, on the window; the context is current.
    virtual void Show(GLuint framebuffer, int width, int height) = 0;
    virtual bool OnWindowPixels() const = 0;
};

// The window's own pixels, where they are 32-bit words: the back buffer read back and stretched into them by the
// processor, which shades a screen pixel far more cheaply than a software GL does, and SDL hands them to the X
// server as they are. Null where the window has no such pixels. The renderer takes it only on a software GL.
std::unique_ptr<ScreenRoute> WindowPixelsRoute(SDL_Window* window);

// The GL's own framebuffer of the window: the back buffer blitted onto it with linear filtering, then swapped. On
// a graphics processor this costs next to nothing, where reading back would stall it every frame and leave the
// stretch to the processor.
std::unique_ptr<ScreenRoute> GlRoute(SDL_Window* window);

}  // namespace d3d9
