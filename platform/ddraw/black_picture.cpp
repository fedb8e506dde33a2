#include "ddraw/black_picture.h"

#include <cstddef>
#include <cstring>

namespace ddraw {

bool IsBlackPicture(const ModePicture& picture) {
    const size_t rowBytes = static_cast<size_t>(picture.width) * picture.bitsPerPixel / 8;
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.pixels + static_cast<ptrdiff_t>(y) * picture.pitch;
        // A row of zeros is one whose first byte is zero and each byte equals the next.
        if (row[0] != 0 || std::memcmp(row, row + 1, rowBytes - 1) != 0)
            return false;
    }
    return true;
}

}  // namespace ddraw
