// The exclusive display on an X screen of 16-bit pixels, which the window's own pixels route cannot write: it
// draws through a renderer, every mode's picture reaching the screen, and lets go of nothing when its window is
// destroyed under it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ddraw/exclusive_display.h"
#include "owner_window.h"
#include "x_screen_colour.h"

namespace {

using Colour = std::array<int, 3>;

// A picture of the display's mode in one colour: (0x33, 0x66, 0x99), or as near as RGB565 comes.
std::vector<uint8_t> Picture(const ddraw::ExclusiveDisplay& display) {
    const int bytes = display.bitsPerPixel() / 8;
    const uint32_t colour = bytes == 2 ? (0x33u >> 3) << 11 | (0x66u >> 2) << 5 | 0x99u >> 3 : 0x336699u;
    std::vector<uint8_t> pixels(static_cast<size_t>(display.width()) * display.height() * bytes);
    for (size_t i = 0; i < pixels.size(); i += bytes)
        std::memcpy(&pixels[i], &colour, bytes);
    return pixels;
}

bool Near(const Colour& colour, const Colour& expected) {
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(colour[i] - expected[i]) > 12)
            return false;
    return true;
}

class SixteenBitScreen : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(display->Open(owner.handle));
        ASSERT_TRUE(display->SetMode(320, 240, GetParam()));
    }

    // Declared first: the display lets its window go before the window is destroyed.
    OwnerWindow owner;
    std::unique_ptr<ddraw::ExclusiveDisplay> display = std::make_unique<ddraw::ExclusiveDisplay>();
};

TEST_P(SixteenBitScreen, TheDisplayDrawsThroughARendererOntoTheScreen) {
    ASSERT_EQ(SDL_GetWindowPixelFormat(owner.sdl), static_cast<Uint32>(SDL_PIXELFORMAT_RGB565));
    EXPECT_NE(SDL_GetRenderer(owner.sdl), nullptr);

    const std::vector<uint8_t> picture = Picture(*display);
    int width = 0, height = 0;
    Colour seen{};
    // The window manager maps the full-screen window in its own time; what is drawn before that is lost.
    for (int attempt = 0; attempt < 100 && !Near(seen, {0x33, 0x66, 0x99}); ++attempt) {
        display->Present(picture.data(), display->width() * display->bitsPerPixel() / 8);
        SDL_Delay(30);
        SDL_GetWindowSize(owner.sdl, &width, &height);
        seen = XScreenColour(width / 2, height / 2);
    }
    EXPECT_TRUE(Near(seen, {0x33, 0x66, 0x99})) << seen[0] << "," << seen[1] << "," << seen[2];
}

// SDL answers a call on a renderer whose window it has destroyed, after reading the freed window, with an error.
TEST_P(SixteenBitScreen, TheRendererOfAWindowDestroyedUnderTheDisplayIsLeftAlone) {
    owner.Destroy();
    SDL_ClearError();
    const std::vector<uint8_t> picture = Picture(*display);
    display->Present(picture.data(), display->width() * display->bitsPerPixel() / 8);
    EXPECT_TRUE(display->SetMode(640, 480, GetParam()));
    display.reset();
    EXPECT_STREQ(SDL_GetError(), "");
}

INSTANTIATE_TEST_SUITE_P(ModeBits, SixteenBitScreen, testing::Values(16, 32),
                         [](const auto& info) { return std::to_string(info.param) + "Bits"; });

}  // namespace
