// Puts a picture on a window's own pixels the way a monitor shows a mode smaller than itself: as large as the window
// allows with the picture's shape kept, centred between black bars, each screen pixel sampled by the filter asked
// for. Bilinear on a window of the picture's own size shows it pixel for pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/bilinear_loops.h"
#include "screen/fit_keeping_shape.h"
#include "screen/screen.h"
#include "screen/window_pixels.h"

namespace screen {

// Every pixel black, opaque.
void PaintBlack(const WindowPixels& screen);

class Stretch {
public:
    // `simd` no more than ProcessorSimdLevel().
    Stretch(Filter filter, SimdLevel simd) : filter_(filter), simd_(simd) {}

    // Writes every pixel of `screen`, opaque.
    void Show(const Picture& picture, const WindowPixels& screen);

private:
    void ShowNearest(const Picture& picture, const WindowPixels& screen, const ScreenRect& shown);
    void ShowBilinear(const Picture& picture, const WindowPixels& screen, const ScreenRect& shown);
    // Picture row `row` scaled across, made unless one of the two held is it; the one held for row `keep` stays.
    const uint32_t* ScaledRow(const Picture& picture, int row, int keep);

    Filter filter_;
    SimdLevel simd_;
    // Kept while the sizes stay: nearest, the picture column each shown column takes; bilinear, the columns' taps
    // and the rows'.
    std::vector<int> nearestColumns_;
    Columns columns_;
    std::vector<Tap> rows_;
    int fromWidth_ = 0, toWidth_ = 0, fromHeight_ = 0, toHeight_ = 0;
    // Bilinear: two picture rows scaled across, and RGB565 rows widened to words before that.
    std::vector<uint32_t> scaled_[2];
    int scaledRow_[2] = {-1, -1};
    std::vector<uint32_t> widened_;
};

}  // namespace screen
