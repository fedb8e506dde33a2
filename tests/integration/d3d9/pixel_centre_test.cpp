// Direct3D 9 samples at integer pixel coordinates: a quad over the whole back buffer reads each texel
// half a texel off, and one moved up and left by half a pixel reads the texels exactly. An A8 texture drawn as
// it is draws black with the texel as alpha.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "device_fixture.h"

namespace {

int Checker(int x, int y) { return ((x + y) & 1) != 0 ? 255 : 0; }

class PixelCentre : public testing::Test {
protected:
    void SetUp() override {
        device = SharedDevice();
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->CreateTexture(kBackBufferWidth, kBackBufferHeight, 1, 0, D3DFMT_A8, D3DPOOL_MANAGED, &texture,
                                        nullptr),
                  D3D_OK);
        D3DLOCKED_RECT locked = {};
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        for (int y = 0; y < kBackBufferHeight; ++y)
            for (int x = 0; x < kBackBufferWidth; ++x)
                static_cast<uint8_t*>(locked.pBits)[y * locked.Pitch + x] = static_cast<uint8_t>(Checker(x, y));
        ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    }

    void TearDown() override {
        if (texture != nullptr)
            texture->Release();
    }

    std::vector<uint8_t> DrawCheckerboard(float offset) {
        return DrawTexture(device, texture, D3DTEXF_LINEAR, offset, offset, kBackBufferWidth + offset,
                           kBackBufferHeight + offset);
    }

    IDirect3DDevice9* device = nullptr;
    IDirect3DTexture9* texture = nullptr;
};

TEST_F(PixelCentre, AQuadMovedUpAndLeftByHalfAPixelMapsTexelsOneToOneAndTheRightWayUp) {
    const std::vector<uint8_t> rgba = DrawCheckerboard(-0.5f);
    // The stand-in falls 1/128 pixel short of half a pixel, which blends in up to 2 * 255 / 128 of a neighbour.
    constexpr int kTolerance = 5;
    int wrong = 0;
    for (int y = 0; y < kBackBufferHeight; ++y)
        for (int x = 0; x < kBackBufferWidth; ++x) {
            const Rgba p = PixelAt(rgba, x, y);
            if (std::abs(p.a - Checker(x, y)) > kTolerance || p.r != 0 || p.g != 0 || p.b != 0)
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(PixelAt(rgba, 0, 0).a, kTolerance);
    EXPECT_GE(PixelAt(rgba, 1, 0).a, 255 - kTolerance);
}

TEST_F(PixelCentre, AQuadOnIntegerCoordinatesReadsBetweenTexelsAsDirect3D9Does) {
    const std::vector<uint8_t> rgba = DrawCheckerboard(0.0f);
    // Inside, each pixel centre falls on the corner of four texels, two of each value.
    int wrong = 0;
    for (int y = 1; y < kBackBufferHeight; ++y)
        for (int x = 1; x < kBackBufferWidth; ++x)
            if (std::abs(PixelAt(rgba, x, y).a - 128) > 2)
                ++wrong;
    EXPECT_EQ(wrong, 0);
    // The top-left pixel centre lies on the quad's corner: texel (0, 0) alone, and covered.
    EXPECT_EQ(PixelAt(rgba, 0, 0).a, 0);
    EXPECT_EQ(PixelAt(rgba, 0, 0).r, 0);
}

}  // namespace
