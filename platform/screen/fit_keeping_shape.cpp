#include "screen/fit_keeping_shape.h"

#include <cstdint>

namespace screen {

ScreenRect FitKeepingShape(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight) {
    const int64_t wideness = int64_t{destinationWidth} * sourceHeight - int64_t{destinationHeight} * sourceWidth;
    if (wideness >= 0) {
        const int width = static_cast<int>(int64_t{destinationHeight} * sourceWidth / sourceHeight);
        return {(destinationWidth - width) / 2, 0, width, destinationHeight};
    }
    const int height = static_cast<int>(int64_t{destinationWidth} * sourceHeight / sourceWidth);
    return {0, (destinationHeight - height) / 2, destinationWidth, height};
}

}  // namespace screen
