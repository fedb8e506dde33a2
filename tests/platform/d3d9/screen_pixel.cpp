#include "screen_pixel.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A channel of a pixel value by its mask, scaled to 0..255 whatever the screen's depth.
int Channel(unsigned long value, unsigned long mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long largest = mask >> shift;
    return static_cast<int>(((value & mask) >> shift) * 255 / largest);
}

}  // namespace

ScreenColour ScreenPixel(int x, int y) {
    ScreenColour colour = {-1, -1, -1};
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return colour;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image != nullptr) {
        const unsigned long value = XGetPixel(image, 0, 0);
        colour = {Channel(value, image->red_mask), Channel(value, image->green_mask), Channel(value, image->blue_mask)};
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return colour;
}
