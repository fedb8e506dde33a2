// The RGB555 doubler: pixel-centred bilinear doubling into XRGB8888, exact on flat colour, a quarter step either
// side of an edge, edges repeated outwards, and only the asked-for part written.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "screen_colours.h"
#include "winplay/rgb555_doubler.h"

namespace {

constexpr uint16_t kRed555 = 0x7C00, kBlue555 = 0x001F, kGrey555 = (16 << 10) | (16 << 5) | 16;

std::vector<uint32_t> Doubled(const std::vector<uint16_t>& picture, int width, int height) {
    std::vector<uint32_t> out(4 * picture.size(), 0xDEADBEEF);
    winplay::Rgb555Doubler doubler;
    doubler.Double(reinterpret_cast<const uint8_t*>(picture.data()), width * 2, width, height, 0, 2 * height, 1, 0,
                   2 * width, reinterpret_cast<uint8_t*>(out.data()), 2 * width * 4);
    return out;
}

TEST(Rgb555Doubler, AFlatColourComesOutExactlyEverywhere) {
    // 16 of 31 becomes 132 (the five bits repeated into eight).
    for (const auto& [in, expected] : {std::pair{kRed555, kRed888}, {kBlue555, kBlue888}, {kGrey555, 0x848484u}}) {
        const std::vector<uint32_t> out = Doubled(std::vector<uint16_t>(6 * 4, in), 6, 4);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], expected) << "pixel " << i;
    }
}

TEST(Rgb555Doubler, AnEdgeBlendsAQuarterIntoEachSideAndThePicturesOwnEdgesRepeat) {
    // Two columns red, two blue; every row alike.
    const std::vector<uint16_t> picture = {kRed555, kRed555, kBlue555, kBlue555, kRed555, kRed555, kBlue555, kBlue555};
    const std::vector<uint32_t> out = Doubled(picture, 4, 2);
    const uint32_t expected[8] = {kRed888, kRed888, kRed888, 0xBF0040, 0x4000BF, kBlue888, kBlue888, kBlue888};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(out[static_cast<size_t>(row) * 8 + column], expected[column]) << row << ", " << column;
}

TEST(Rgb555Doubler, WritesOnlyTheRowsAndColumnsAskedFor) {
    const std::vector<uint16_t> picture(4 * 4, kBlue555);
    std::vector<uint32_t> out(8 * 8, 0x123456);
    winplay::Rgb555Doubler doubler;
    // Rows 2 to 4 and columns 3 to 6 of the doubled picture, written at the top left of `out`.
    doubler.Double(reinterpret_cast<const uint8_t*>(picture.data()), 8, 4, 4, 2, 5, 1, 3, 7,
                   reinterpret_cast<uint8_t*>(out.data()), 8 * 4);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(out[static_cast<size_t>(row) * 8 + column], row < 3 && column < 4 ? kBlue888 : 0x123456u)
                << row << ", " << column;
}

TEST(Rgb555Doubler, EveryOtherRowForInterlacingComesFromTheRowsItStandsFor) {
    // Rows red, blue, red, blue: doubled rows 0 and 1 come from red, 2 and 3 lean on blue.
    std::vector<uint16_t> picture;
    for (int row = 0; row < 4; ++row)
        picture.insert(picture.end(), 2, row % 2 == 0 ? kRed555 : kBlue555);
    std::vector<uint32_t> every(2 * 8, 0), alternate(2 * 4, 0);
    winplay::Rgb555Doubler doubler;
    const auto* pixels = reinterpret_cast<const uint8_t*>(picture.data());
    doubler.Double(pixels, 4, 2, 4, 0, 8, 1, 0, 2, reinterpret_cast<uint8_t*>(every.data()), 2 * 4);
    doubler.Double(pixels, 4, 2, 4, 0, 8, 2, 0, 2, reinterpret_cast<uint8_t*>(alternate.data()), 2 * 4);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(alternate[static_cast<size_t>(row) * 2 + column],
                      every[static_cast<size_t>(2 * row) * 2 + column])
                << row << ", " << column;
}

}  // namespace
