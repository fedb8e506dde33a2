// The display's surfaces: locking for the program's pixels, flipping the back buffer in, and what reaches the
// screen, as the record tests read shows it.
#include <cstring>
#include <string>
#include <vector>

#include "ddraw_fixture.h"

namespace {

using Surfaces = DirectDrawTest;

struct Locked {
    uint8_t* pixels;
    LONG pitch;
    DWORD width;
    DWORD height;
};

Locked Lock(IDirectDrawSurface* surface, RECT* rect = nullptr) {
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    EXPECT_EQ(surface->Lock(rect, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr), DD_OK);
    EXPECT_NE(desc.dwFlags & DDSD_LPSURFACE, 0u);
    return {static_cast<uint8_t*>(desc.lpSurface), desc.lPitch, desc.dwWidth, desc.dwHeight};
}

// Fills a locked 32-bit surface with one XRGB8888 colour.
void Fill(IDirectDrawSurface* surface, uint32_t colour) {
    const Locked locked = Lock(surface);
    for (DWORD y = 0; y < locked.height; ++y)
        for (DWORD x = 0; x < locked.width; ++x)
            std::memcpy(locked.pixels + y * locked.pitch + x * 4, &colour, 4);
    EXPECT_EQ(surface->Unlock(locked.pixels), DD_OK);
}

uint32_t FirstPixel(IDirectDrawSurface* surface) {
    const Locked locked = Lock(surface);
    uint32_t pixel;
    std::memcpy(&pixel, locked.pixels, 4);
    surface->Unlock(locked.pixels);
    return pixel;
}

uint32_t LastPresentedPixel(int x, int y) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!LastPresentedPicture(pixels, width, height) || x >= width || y >= height)
        return 0xDEADBEEF;
    return pixels[static_cast<size_t>(y) * width + x];
}

TEST_F(Surfaces, ALockedSurfaceIsBusyUntilUnlockedOnce) {
    MakeSurfaces(false);
    const Locked locked = Lock(primary);
    EXPECT_NE(locked.pixels, nullptr);
    EXPECT_EQ(locked.width, 640u);
    EXPECT_EQ(locked.height, 480u);
    EXPECT_EQ(locked.pitch, 640 * 4);
    DDSURFACEDESC again = {};
    EXPECT_EQ(primary->Lock(nullptr, &again, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(primary->Unlock(locked.pixels), DD_OK);
    EXPECT_EQ(primary->Unlock(locked.pixels), DDERR_NOTLOCKED);
    EXPECT_EQ(primary->Lock(nullptr, nullptr, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
}

struct RectCase {
    const char* name;
    RECT rect;
    bool valid;
};

class LockRect : public DirectDrawTest, public testing::WithParamInterface<RectCase> {};

TEST_P(LockRect, GivesTheRectanglesCornerOrRefusesARectangleOffTheSurface) {
    const RectCase& c = GetParam();
    MakeSurfaces(false);
    const Locked whole = Lock(primary);
    primary->Unlock(whole.pixels);

    RECT rect = c.rect;
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    const HRESULT result = primary->Lock(&rect, &desc, DDLOCK_WAIT, nullptr);
    if (!c.valid) {
        EXPECT_EQ(result, DDERR_INVALIDPARAMS);
        return;
    }
    ASSERT_EQ(result, DD_OK);
    EXPECT_EQ(desc.lpSurface, whole.pixels + rect.top * whole.pitch + rect.left * 4);
    EXPECT_EQ(desc.lPitch, whole.pitch);
    EXPECT_EQ(desc.dwWidth, static_cast<DWORD>(rect.right - rect.left));
    EXPECT_EQ(desc.dwHeight, static_cast<DWORD>(rect.bottom - rect.top));
    EXPECT_EQ(primary->Unlock(desc.lpSurface), DD_OK);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, LockRect,
                         testing::Values(RectCase{"Inside", {10, 20, 110, 220}, true},
                                         RectCase{"Whole", {0, 0, 640, 480}, true},
                                         RectCase{"PastTheRightEdge", {600, 0, 641, 10}, false},
                                         RectCase{"AboveTheTop", {0, -1, 10, 10}, false},
                                         RectCase{"Empty", {10, 10, 10, 20}, false},
                                         RectCase{"Inverted", {20, 20, 10, 10}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Surfaces, AFlipShowsTheBackBufferAndSwapsItWithTheFront) {
    MakeSurfaces(true);
    RecordPresentedPictures();
    Fill(backBuffer, 0x00FF0000);
    ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(LastPresentedPixel(5, 5), 0x00FF0000u);
    EXPECT_EQ(FirstPixel(primary), 0x00FF0000u);
    EXPECT_EQ(FirstPixel(backBuffer), 0x00000000u) << "the old front did not become the back buffer";

    Fill(backBuffer, 0x000000FF);
    EXPECT_EQ(LastPresentedPixel(5, 5), 0x00FF0000u) << "drawing behind reached the screen";
    ASSERT_EQ(primary->Flip(backBuffer, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(LastPresentedPixel(639, 479), 0x000000FFu);
}

TEST_F(Surfaces, FlipsOnlyTheFrontOfAChainToItsOwnBackBufferWhenNeitherIsLocked) {
    MakeSurfaces(true);
    EXPECT_EQ(backBuffer->Flip(nullptr, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
    EXPECT_EQ(primary->Flip(primary, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
    const Locked locked = Lock(backBuffer);
    EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACEBUSY);
    backBuffer->Unlock(locked.pixels);
    EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
}

TEST_F(Surfaces, APrimaryWithoutBackBufferShowsWhatIsDrawnAtUnlockAndCannotFlip) {
    MakeSurfaces(false);
    RecordPresentedPictures();
    Fill(primary, 0x0000FF00);
    EXPECT_EQ(LastPresentedPixel(320, 240), 0x0000FF00u);
    EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
}

TEST_F(Surfaces, AnswersNoInterfaceAndANullAnswerSafely) {
    MakeSurfaces(false);
    void* asked = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(primary->QueryInterface(IID_IDirectDraw2, &asked), E_NOINTERFACE);
    EXPECT_EQ(asked, nullptr);
    EXPECT_EQ(primary->QueryInterface(IID_IDirectDraw2, nullptr), E_POINTER);
}

TEST_F(Surfaces, PicturesAreRecordedOnlyWhileATestAsksAndSixteenBitsComeOutAsXrgb) {
    SetExclusiveLevel();
    ASSERT_EQ(display->SetDisplayMode(320, 200, 16, 0, 0), DD_OK);
    DDSURFACEDESC desc = PrimaryDescription(false);
    ASSERT_EQ(display->CreateSurface(&desc, &primary, nullptr), DD_OK);
    auto fill16 = [this](uint16_t colour) {
        const Locked locked = Lock(primary);
        for (DWORD y = 0; y < locked.height; ++y)
            for (DWORD x = 0; x < locked.width; ++x)
                std::memcpy(locked.pixels + y * locked.pitch + x * 2, &colour, 2);
        primary->Unlock(locked.pixels);
    };

    RecordPresentedPictures();
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_FALSE(LastPresentedPicture(pixels, width, height)) << "a record was kept from before recording began";
    fill16(0xF800);  // full red in RGB565
    ASSERT_TRUE(LastPresentedPicture(pixels, width, height));
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0xFF0000u);

    StopRecordingPresentedPictures();
    fill16(0x001F);  // full blue
    ASSERT_TRUE(LastPresentedPicture(pixels, width, height));
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0xFF0000u) << "a picture was copied after recording stopped";
}

}  // namespace
