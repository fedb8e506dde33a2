#include "screen_pixel.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

ScreenColour ScreenPixel(int x, int y) {
    ScreenColour colour = {-1, -1, -1};
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return colour;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image != nullptr) {
        const unsigned long value = XGetPixel(image, 0, 0);
        colour = {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>(value & 0xFF)};
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return colour;
}
