#include "x_screen_colour.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The channel `mask` picks out of `pixel`, widened to 0..255.
int Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return -1;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long maximum = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / maximum);
}

}  // namespace

std::array<int, 3> XScreenColour(int x, int y) {
    std::array<int, 3> colour = {-1, -1, -1};
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return colour;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image != nullptr) {
        const unsigned long pixel = XGetPixel(image, 0, 0);
        colour = {Channel(pixel, image->red_mask), Channel(pixel, image->green_mask), Channel(pixel, image->blue_mask)};
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return colour;
}
