// The smooth stretch: where each screen pixel samples the back buffer, what a blended pixel comes to, and where the
// picture lands with its black bars, on small pictures whose every pixel is worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "d3d9/smooth_stretch.h"

namespace {

using d3d9::SmoothStretch;
using Tap = SmoothStretch::Tap;

struct TapCase {
    const char* name;
    int from, to;
    std::vector<std::pair<int, Tap>> expected;  // screen pixel, its tap
};

class Taps : public testing::TestWithParam<TapCase> {};

TEST_P(Taps, PutEachPixelCentreWhereTheScaleTakesIt) {
    const TapCase& c = GetParam();
    const std::vector<Tap> taps = SmoothStretch::Taps(c.from, c.to);
    ASSERT_EQ(taps.size(), static_cast<size_t>(c.to));
    for (const auto& [pixel, tap] : c.expected) {
        EXPECT_EQ(taps[static_cast<size_t>(pixel)].first, tap.first) << "pixel " << pixel;
        EXPECT_EQ(taps[static_cast<size_t>(pixel)].weight, tap.weight) << "pixel " << pixel;
    }
}

const TapCase tapCases[] = {
    {"SameSizeTakesEachPixelWhole", 5, 5, {{0, {0, 0}}, {2, {2, 0}}, {4, {4, 0}}}},
    // Centres at 0.25 and 0.75 of the way between the two picture pixels; the outer ones clamp to the edges.
    {"DoubledBlendsAQuarterAndThreeQuarters", 2, 4, {{0, {0, 0}}, {1, {0, 64}}, {2, {0, 192}}, {3, {1, 0}}}},
    // 800 to 1024: pixel 1's centre falls 1.5 * 800 / 1024 - 0.5 = 0.672 of the way past picture pixel 0.
    {"BackBufferOnA1024WideScreen", 800, 1024, {{0, {0, 0}}, {1, {0, 172}}, {512, {399, 228}}, {1023, {799, 0}}}},
    {"HalvedBlendsPairsEvenly", 4, 2, {{0, {0, 128}}, {1, {2, 128}}}},
};

INSTANTIATE_TEST_SUITE_P(Scales, Taps, testing::ValuesIn(tapCases),
                         [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

constexpr uint32_t kRed = 0x00FF0000u, kBlue = 0x000000FFu, kGreen = 0x0000FF00u, kWhite = 0x00FFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

struct Screen {
    int width, height;
    std::vector<uint32_t> words;
    Screen(int w, int h) : width(w), height(h), words(static_cast<size_t>(w) * h, 0x12345678u) {}
    uint32_t At(int x, int y) const { return words[static_cast<size_t>(y) * width + x]; }
    user32::ScreenPixels View() { return {reinterpret_cast<uint8_t*>(words.data()), width * 4, width, height}; }
};

// Red, blue over green, white; stored bottom up, as the GL reads the back buffer back.
std::vector<uint32_t> TwoByTwoBottomUp() { return {kGreen, kWhite, kRed, kBlue}; }

d3d9::PictureWords BottomUpView(const std::vector<uint32_t>& words, int width, int height) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
    return {bytes + static_cast<size_t>(height - 1) * width * 4, -width * 4, width, height};
}

TEST(SmoothStretch, DoubledEachScreenPixelBlendsTheFourAroundItsCentreOpaque) {
    const std::vector<uint32_t> picture = TwoByTwoBottomUp();
    Screen screen(4, 4);
    SmoothStretch().Show(BottomUpView(picture, 2, 2), screen.View());
    EXPECT_EQ(screen.At(0, 0), kRed | kBlack);
    EXPECT_EQ(screen.At(3, 0), kBlue | kBlack);
    EXPECT_EQ(screen.At(0, 3), kGreen | kBlack);
    EXPECT_EQ(screen.At(3, 3), kWhite | kBlack);
    // A quarter of the way right and down: red 9/16, blue 3/16, green 3/16, white 1/16, each step rounded.
    EXPECT_EQ(screen.At(1, 1), 0xFF9F4040u);
}

// The same picture with its bytes in red, green, blue, alpha order, as the GL reads the back buffer back.
TEST(SmoothStretch, APictureWithRedFirstShowsTheSameColours) {
    const auto redFirst = [](uint32_t word) {
        return (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
    };
    std::vector<uint32_t> picture = TwoByTwoBottomUp();
    for (uint32_t& word : picture)
        word = redFirst(word);
    Screen screen(4, 4);
    d3d9::PictureWords view = BottomUpView(picture, 2, 2);
    view.redFirst = true;
    SmoothStretch().Show(view, screen.View());
    EXPECT_EQ(screen.At(0, 0), kRed | kBlack);
    EXPECT_EQ(screen.At(3, 0), kBlue | kBlack);
    EXPECT_EQ(screen.At(1, 1), 0xFF9F4040u);
    EXPECT_EQ(screen.At(3, 3), kWhite | kBlack);
}

TEST(SmoothStretch, APictureOfTheScreensSizeShowsPixelForPixel) {
    const std::vector<uint32_t> picture = {0x00010203u, 0x00040506u, 0x00070809u, 0x000A0B0Cu, 0x000D0E0Fu, 0x00101112u};
    Screen screen(3, 2);
    SmoothStretch().Show(BottomUpView(picture, 3, 2), screen.View());
    EXPECT_EQ(screen.At(0, 0), 0xFF0A0B0Cu);
    EXPECT_EQ(screen.At(2, 0), 0xFF101112u);
    EXPECT_EQ(screen.At(1, 1), 0xFF040506u);
}

TEST(SmoothStretch, AWiderScreenGetsBlackBarsBesideTheCentredPicture) {
    const std::vector<uint32_t> picture = TwoByTwoBottomUp();
    Screen screen(6, 4);
    SmoothStretch stretch;
    stretch.Show(BottomUpView(picture, 2, 2), screen.View());
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(screen.At(0, y), kBlack) << "row " << y;
        EXPECT_EQ(screen.At(5, y), kBlack) << "row " << y;
    }
    EXPECT_EQ(screen.At(1, 0), kRed | kBlack);
    EXPECT_EQ(screen.At(4, 3), kWhite | kBlack);
    // Shown again on a screen of another shape, the scale follows it.
    Screen taller(2, 4);
    stretch.Show(BottomUpView(picture, 2, 2), taller.View());
    EXPECT_EQ(taller.At(0, 0), kBlack);
    EXPECT_EQ(taller.At(0, 1), kRed | kBlack);
    EXPECT_EQ(taller.At(1, 2), kWhite | kBlack);
    EXPECT_EQ(taller.At(1, 3), kBlack);
}

// The back buffer on the screens the stretch meets, every pixel of a noisy picture against the blend worked out the
// plain way: across, rounded, then down, rounded. The wide loops, which take most of each row, must agree with it
// to the bit, red first or not, to the last pixel of a row and of the picture: the AVX2 loops where the processor
// has them, and the SSE2 loops.
class LargePicture : public testing::TestWithParam<bool> {
protected:
    void TearDown() override { d3d9::TakeWideStretchLoops(true); }
};

TEST_P(LargePicture, EveryPixelIsTheRoundedBlendAcrossThenDown) {
    if (!d3d9::TakeWideStretchLoops(GetParam()))
        GTEST_SKIP() << "this processor has no AVX2";
    constexpr int kWidth = 800, kHeight = 600;
    std::vector<uint32_t> picture(static_cast<size_t>(kWidth) * kHeight);
    uint32_t state = 12345;
    for (uint32_t& word : picture)
        word = state = state * 1664525u + 1013904223u;
    const auto blend = [](uint32_t a, uint32_t b, uint32_t weight) {
        uint32_t word = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t channel =
                (((a >> shift) & 0xFFu) * (256 - weight) + ((b >> shift) & 0xFFu) * weight + 128) >> 8;
            word |= channel << shift;
        }
        return word;
    };
    const auto swapRedAndBlue = [](uint32_t word) {
        return (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
    };
    struct Case {
        int screenWidth, screenHeight, shownWidth, shownHeight;
        bool redFirst;
    };
    for (const Case& c : {Case{1024, 768, 1024, 768, false}, Case{1024, 768, 1024, 768, true},
                          Case{1920, 1080, 1440, 1080, true}, Case{803, 602, 802, 602, false}}) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) +
                     (c.redFirst ? ", red first" : ""));
        Screen screen(c.screenWidth, c.screenHeight);
        d3d9::PictureWords view = BottomUpView(picture, kWidth, kHeight);
        view.redFirst = c.redFirst;
        SmoothStretch().Show(view, screen.View());
        const int shownHeight = c.shownHeight;
        const int left = (c.screenWidth - c.shownWidth) / 2, top = (c.screenHeight - shownHeight) / 2;
        const std::vector<Tap> columns = SmoothStretch::Taps(kWidth, c.shownWidth);
        const std::vector<Tap> rows = SmoothStretch::Taps(kHeight, shownHeight);
        const auto across = [&](int row, int x) {
            const uint32_t* words = &picture[static_cast<size_t>(kHeight - 1 - row) * kWidth];  // bottom up
            const Tap tap = columns[static_cast<size_t>(x)];
            const uint32_t word =
                tap.weight == 0 ? words[tap.first] : blend(words[tap.first], words[tap.first + 1], tap.weight);
            return c.redFirst ? swapRedAndBlue(word) : word;
        };
        for (int y = 0; y < shownHeight; ++y) {
            const Tap tap = rows[static_cast<size_t>(y)];
            for (int x = 0; x < c.shownWidth; ++x) {
                const uint32_t upper = across(tap.first, x);
                const uint32_t expected =
                    (tap.weight == 0 ? upper : blend(upper, across(tap.first + 1, x), tap.weight)) | kBlack;
                ASSERT_EQ(screen.At(left + x, top + y), expected) << "screen pixel " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, LargePicture, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Avx2" : "Sse2");
                         });

}  // namespace
