// The one way to the screen that the display stand-ins present through, Direct3D 9's back buffer and DirectDraw's
// surfaces alike: a window shows each picture as a monitor shows a mode smaller than itself, as large as it holds
// with the picture's shape kept, centred between black bars. The route there is chosen here, once for a window.
#pragma once

#include <cstdint>
#include <memory>

struct SDL_Window;

namespace screen {

enum class PixelFormat {
    Xrgb8888,  // 0xXXRRGGBB words
    Rgb565,    // 16-bit words, red in the top five bits
    Rgba8888,  // bytes in red, green, blue, alpha order, as a GL reads them back: 0xAABBGGRR words on a machine that
               // stores a word's lowest byte first, the only kind that hands them over
};

// Rows `pitch` bytes apart from `topRow`: negative for rows stored bottom up.
struct Picture {
    const uint8_t* topRow;
    int pitch;
    int width;
    int height;
    PixelFormat format;
};

// How each screen pixel samples the picture.
enum class Filter {
    Nearest,   // the picture pixel under its centre, as a GL's nearest sampling of a full-screen quad
    Bilinear,  // the four picture pixels around its centre, blended as a monitor's scaler does
};

// The widest vector loops a stretch may run; never more than the processor has.
enum class SimdLevel { Plain, Sse2, Avx2 };
// This processor's, looked up once.
SimdLevel ProcessorSimdLevel();

enum class Route {
    // The window's own pixels, which SDL hands to the X server as they are (through shared memory where it has it),
    // the picture stretched into them by the processor.
    WindowPixels,
    // The GL's own framebuffer of the window: the picture blitted onto it, then swapped.
    Gl,
    // An SDL renderer: the picture uploaded to a texture and drawn scaled.
    Renderer,
};

// Who draws the pictures, which decides their route.
enum class Drawer {
    Processor,          // pictures in memory
    SoftwareGl,         // a GL that shades on the processor: its framebuffer is read back
    GraphicsProcessor,  // a GL on a graphics processor: its framebuffer stays there
};

class Screen {
public:
    // The route for `drawer`'s pictures on `window`: the window's own pixels where the processor draws them and the
    // pixels are 32-bit words, as the processor stretches far more cheaply than a software GL shades each screen
    // pixel; otherwise the drawer's own: the GL's framebuffer for a GL's pictures (a graphics processor's stay there,
    // where reading them back would stall it every frame), an SDL renderer for pictures in memory. Null when none
    // can be had.
    static std::unique_ptr<Screen> Open(SDL_Window* window, Drawer drawer, Filter filter);
    // `route` on `window`, as a test picks it; null where the window cannot have it.
    static std::unique_ptr<Screen> OpenRoute(SDL_Window* window, Route route, Filter filter);

    virtual ~Screen() = default;
    virtual Route route() const = 0;

    // Makes ready for pictures in memory of this size and format; false when the route cannot show them.
    virtual bool SetMode(int width, int height, PixelFormat format) = 0;
    // The whole window black.
    virtual void ShowBlack() = 0;
    // A picture in memory, in the last mode set, on the window-pixels or renderer route.
    virtual void Show(const Picture& picture) = 0;
    // A GL's picture, `width` x `height` pixels of `framebuffer`, whose context is current on the window, on the
    // window-pixels or GL route.
    virtual void ShowGlFramebuffer(unsigned framebuffer, int width, int height) = 0;
};

}  // namespace screen
