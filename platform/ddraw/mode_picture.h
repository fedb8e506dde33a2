// A picture in a display mode's pixels, as the display's surfaces hold it.
#pragma once

#include <cstdint>

namespace ddraw {

// RGB565 (16 bits) or XRGB8888 (32 bits), rows `pitch` bytes apart.
struct ModePicture {
    const uint8_t* pixels;
    int pitch;
    int width;
    int height;
    int bitsPerPixel;
};

}  // namespace ddraw
