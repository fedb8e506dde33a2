// The exclusive display on the program's own window, SDL's offscreen video driver giving it 32-bit pixels: when a
// black picture is drawn and when it is not, and a window destroyed while the display holds it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ddraw/exclusive_display.h"
#include "owner_window.h"

namespace {

using Colour = std::array<int, 3>;

class ExclusiveDisplayOnItsOwner : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    void SetUp() override { ASSERT_TRUE(display->Open(owner.handle)); }

    // A picture of the display's mode in one XRGB8888 colour.
    void Present(uint32_t colour) {
        const std::vector<uint32_t> picture(static_cast<size_t>(display->width()) * display->height(), colour);
        display->Present(reinterpret_cast<const uint8_t*>(picture.data()), display->width() * 4);
    }

    // What the screen holds until something is drawn over it.
    void PaintScreen(uint32_t colour) {
        SDL_Surface* screen = SDL_GetWindowSurface(owner.sdl);
        ASSERT_NE(screen, nullptr);
        SDL_FillRect(screen, nullptr,
                     SDL_MapRGB(screen->format, colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF));
    }

    // Declared first: the display lets its window go before the window is destroyed.
    OwnerWindow owner;
    std::unique_ptr<ddraw::ExclusiveDisplay> display = std::make_unique<ddraw::ExclusiveDisplay>();
};

TEST_F(ExclusiveDisplayOnItsOwner, BlanksOnlyAScreenThatDoesNotShowBlackAlready) {
    EXPECT_EQ(owner.CentreColour(), (Colour{0, 0, 0})) << "taking the display did not blank the screen";

    PaintScreen(0x00FF00);
    Present(0x000000);
    EXPECT_EQ(owner.CentreColour(), (Colour{0, 0xFF, 0})) << "a black screen was blanked again";

    Present(0x336699);
    EXPECT_EQ(owner.CentreColour(), (Colour{0x33, 0x66, 0x99}));
    Present(0x000000);
    EXPECT_EQ(owner.CentreColour(), (Colour{0, 0, 0})) << "a picture was not blanked";
}

// SDL answers a call on a window it has destroyed, after reading the freed window, with an error.
TEST_F(ExclusiveDisplayOnItsOwner, LeavesAWindowDestroyedUnderItAlone) {
    owner.Destroy();
    SDL_ClearError();
    Present(0x336699);
    EXPECT_TRUE(display->SetMode(320, 200, 16));
    display.reset();
    EXPECT_STREQ(SDL_GetError(), "");
}

}  // namespace
