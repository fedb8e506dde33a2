// Where a picture of one shape lands on a window of another.
#pragma once

namespace screen {

struct ScreenRect {
    int x, y, width, height;
};

// The largest rectangle of the source's shape centred in the destination; the rest stays black.
ScreenRect FitKeepingShape(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight);

}  // namespace screen
