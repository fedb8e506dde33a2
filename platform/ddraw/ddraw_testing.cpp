#include "ddraw/ddraw_testing.h"

#include <cstddef>
#include <cstring>

#include "ddraw/exclusive_display.h"

namespace {

std::vector<uint32_t> lastPicture;
int lastWidth = 0;
int lastHeight = 0;

void KeepLastPicture(const uint8_t* pixels, int pitch, int width, int height, int bitsPerPixel) {
    lastPicture.resize(static_cast<size_t>(width) * height);
    lastWidth = width;
    lastHeight = height;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        uint32_t* out = &lastPicture[static_cast<size_t>(y) * width];
        if (bitsPerPixel == 32) {
            std::memcpy(out, row, static_cast<size_t>(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            uint16_t p;
            std::memcpy(&p, row + 2 * x, 2);
            const uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
            out[x] = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
        }
    }
}

}  // namespace

void RecordPresentedPictures() {
    lastPicture.clear();
    lastWidth = 0;
    lastHeight = 0;
    ddraw::ObservePresentedPictures(KeepLastPicture);
}

void StopRecordingPresentedPictures() { ddraw::ObservePresentedPictures(nullptr); }

bool LastPresentedPicture(std::vector<uint32_t>& pixels, int& width, int& height) {
    if (lastPicture.empty())
        return false;
    pixels = lastPicture;
    width = lastWidth;
    height = lastHeight;
    return true;
}
