// The painter on pictures far larger than the play rectangle once scaled: only the part that shows is made, so
// a picture of 32 x 65536 or 65536 x 16 scaled to cover 640 x 480 paints its visible part, in its colours,
// where a scaled copy of the whole would need gigabytes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "media/picture.h"
#include "screen_colours.h"
#include "winplay/frame_painter.h"

namespace {

using media::Picture;

// A 4:2:0 picture whose first `split` rows (or columns, with `byColumns`) are red and the rest blue.
Picture TwoColours(int width, int height, int split, bool byColumns) {
    Picture picture(av_frame_alloc());
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = width;
    picture->height = height;
    EXPECT_EQ(av_frame_get_buffer(picture.get(), 0), 0);
    // Limited-range BT.601 values of pure red and pure blue.
    const uint8_t y[2] = {81, 41}, u[2] = {90, 240}, v[2] = {240, 110};
    for (int plane = 0; plane < 3; ++plane) {
        const int shift = plane == 0 ? 0 : 1;
        const int rows = (height + shift) >> shift, columns = (width + shift) >> shift;
        const uint8_t* values = plane == 0 ? y : plane == 1 ? u : v;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const int at = byColumns ? column << shift : row << shift;
                picture->data[plane][static_cast<ptrdiff_t>(row) * picture->linesize[plane] + column] =
                    values[at < split ? 0 : 1];
            }
    }
    return picture;
}

struct Surface {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(640 * 480, 0x123456);
    winplay::LockedMemory Locked() { return {reinterpret_cast<uint8_t*>(pixels.data()), 640 * 4, 640, 480, 32}; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF; }
};

bool Near(uint32_t seen, uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((seen >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 40)
            return false;
    return true;
}

struct Case {
    const char* name;
    int width, height;
    int split;  // rows (or columns) of red
    bool byColumns;
    winplay::PicturePlacement placement;
    uint32_t upperLeft, upperRight, lowerLeft, lowerRight;  // expected near the rectangle's corners
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HugeScaledPicture : public testing::TestWithParam<Case> {};

TEST_P(HugeScaledPicture, PaintsOnlyWhatShowsInItsColours) {
    const Case& c = GetParam();
    const Picture picture = TwoColours(c.width, c.height, c.split, c.byColumns);
    Surface surface;
    winplay::FramePainter painter;
    ASSERT_TRUE(painter.Paint(*picture, surface.Locked(), RECT{0, 0, 640, 480}, c.placement));
    EXPECT_PRED2(Near, surface.At(2, 60), c.upperLeft);
    EXPECT_PRED2(Near, surface.At(637, 60), c.upperRight);
    EXPECT_PRED2(Near, surface.At(2, 420), c.lowerLeft);
    EXPECT_PRED2(Near, surface.At(637, 420), c.lowerRight);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, HugeScaledPicture,
    testing::Values(
        // Scaled 20 times to cover 640 wide; the replay path's y = 240 - height shows 24 rows from 65296 on.
        Case{"Tall32x65536AtTheReplayPathsPlace",
             32,
             65536,
             65308,
             false,
             {0, 240 - 65536, true, false},
             kRed888,
             kRed888,
             kBlue888,
             kBlue888},
        Case{"Tall32x65536AtTheTop", 32, 65536, 12, false, {0, 0, true, false}, kRed888, kRed888, kBlue888, kBlue888},
        // Scaled 30 times to cover 480 high: columns 0 to 21 show.
        Case{"Wide65536x16", 65536, 16, 11, true, {0, 0, true, false}, kRed888, kBlue888, kRed888, kBlue888},
        Case{"Tall8x65536", 8, 65536, 65536, false, {0, 0, true, false}, kRed888, kRed888, kRed888, kRed888},
        Case{"Small320x240", 320, 240, 60, false, {0, 0, true, false}, kRed888, kRed888, kBlue888, kBlue888}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
