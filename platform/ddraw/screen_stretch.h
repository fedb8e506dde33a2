// Puts a display mode's picture on a 32-bit screen the way a monitor shows a mode smaller than itself: as large
// as the screen allows with its shape kept, each screen pixel taking the picture pixel under its centre,
// centred between black bars.
#pragma once

#include <cstdint>
#include <vector>

#include "user32/window_pixels.h"

namespace ddraw {

// A picture in the mode's pixels, RGB565 (16 bits) or XRGB8888 (32 bits), rows `pitch` bytes apart.
struct ModePicture {
    const uint8_t* pixels;
    int pitch;
    int width;
    int height;
    int bitsPerPixel;
};

class ScreenStretch {
public:
    // Writes every pixel of `screen`, opaque.
    void Show(const ModePicture& picture, const user32::ScreenPixels& screen);

private:
    // The picture column each screen column of the shown area takes, kept while the sizes stay.
    std::vector<int> columns_;
    int pictureWidth_ = 0;
    int shownWidth_ = 0;
};

}  // namespace ddraw
