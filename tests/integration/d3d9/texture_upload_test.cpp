// A texture's rows are padded to four bytes where locks write them, and packed where the GL keeps them: every
// texel must reach the screen from its own place, whatever the width, and no padding byte with it.
#include <gtest/gtest.h>

#include <string>

#include "device_fixture.h"

namespace {

constexpr uint8_t kPadding = 0xA5;

uint8_t Texel(int x, int y) { return static_cast<uint8_t>(1 + 37 * x + 101 * y); }

class TextureUpload : public testing::TestWithParam<int> {};

TEST_P(TextureUpload, EveryTexelReachesItsOwnPixelAsAlphaOverBlack) {
    const int width = GetParam();
    constexpr int kHeight = 3;
    IDirect3DDevice9* device = SharedDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(width, kHeight, 1, 0, D3DFMT_A8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);

    D3DLOCKED_RECT locked = {};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    ASSERT_GE(locked.Pitch, width);
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch;
        for (int x = 0; x < locked.Pitch; ++x)
            row[x] = x < width ? Texel(x, y) : kPadding;
    }
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);

    // One texel to one pixel at the top left, sampled at texel centres.
    const std::vector<uint8_t> rgba =
        DrawTexture(device, texture, D3DTEXF_POINT, -0.5f, -0.5f, static_cast<float>(width) - 0.5f, kHeight - 0.5f);
    std::string wrong;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba p = PixelAt(rgba, x, y);
            if (p.r != 0 || p.g != 0 || p.b != 0 || p.a != Texel(x, y))
                wrong += "(" + std::to_string(x) + "," + std::to_string(y) + ") has " + std::to_string(p.r) + "," +
                         std::to_string(p.g) + "," + std::to_string(p.b) + "," + std::to_string(p.a) + "; ";
        }
    EXPECT_EQ(wrong, "");

    texture->Release();
}

// Widths that are and are not whole numbers of four-byte words, so that lock pitch and width differ.
INSTANTIATE_TEST_SUITE_P(Widths, TextureUpload, testing::Values(1, 2, 3, 4, 5, 7, 13, 16, 37));

}  // namespace
