// Which mode pictures count as black only: every byte of every row zero, the rows' padding left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ddraw/black_picture.h"

namespace {

constexpr int kWidth = 5;
constexpr int kHeight = 3;
constexpr int kPadding = 3;  // bytes past each row's pixels

struct BlackCase {
    const char* name;
    int bitsPerPixel;
    int x, y, byteInPixel;  // the one byte set; x == kWidth: in the row's padding; x < 0: none
    bool black;
};

class BlackPicture : public testing::TestWithParam<BlackCase> {};

TEST_P(BlackPicture, IsBlackOnlyWhenNoByteOfAnyPixelIsSet) {
    const BlackCase& c = GetParam();
    const int pitch = kWidth * c.bitsPerPixel / 8 + kPadding;
    std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * kHeight, 0);
    if (c.x >= 0)
        pixels[static_cast<size_t>(c.y) * pitch + c.x * c.bitsPerPixel / 8 + c.byteInPixel] = 0x01;
    EXPECT_EQ(ddraw::IsBlackPicture({pixels.data(), pitch, kWidth, kHeight, c.bitsPerPixel}), c.black);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BlackPicture,
                         testing::Values(BlackCase{"AllZero32", 32, -1, 0, 0, true},
                                         BlackCase{"AllZero16", 16, -1, 0, 0, true},
                                         BlackCase{"FirstByte", 32, 0, 0, 0, false},
                                         BlackCase{"LastByteOfTheLastPixel32", 32, kWidth - 1, kHeight - 1, 3, false},
                                         BlackCase{"LastByteOfTheLastPixel16", 16, kWidth - 1, kHeight - 1, 1, false},
                                         BlackCase{"FirstByteOfALaterRow", 16, 0, 1, 0, false},
                                         BlackCase{"OnlyThePaddingSet", 32, kWidth, 1, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
