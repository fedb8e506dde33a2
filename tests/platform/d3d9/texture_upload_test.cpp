// A texture's rows are padded to four bytes where locks write them, and packed where the GL keeps them: every
// texel must reach the screen from its own place, whatever the width, and no padding byte with it.
#include <gtest/gtest.h>

#include <string>

#include "binkplay/frame_quad.h"
#include "device_fixture.h"

namespace {

const D3DVERTEXELEMENT9 kQuadElements[] = {
    {0, 0, D3DDECLTYPE_FLOAT4, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITIONT, 0},
    {0, 16, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    D3DDECL_END(),
};

constexpr uint8_t kPadding = 0xA5;

uint8_t Texel(int x, int y) { return static_cast<uint8_t>(1 + 37 * x + 101 * y); }

// Draws the texture one texel to one pixel at the top left, sampled at texel centres.
std::vector<uint8_t> DrawOneToOne(IDirect3DDevice9* device, IDirect3DTexture9* texture,
                                  IDirect3DVertexDeclaration9* declaration, int width, int height) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF808080, 1.0f, 0);
    device->BeginScene();
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    device->SetRenderState(D3DRS_ZENABLE, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    device->SetTexture(0, texture);
    device->SetPixelShader(nullptr);
    device->SetVertexDeclaration(declaration);
    const float l = -0.5f, t = -0.5f, r = static_cast<float>(width) - 0.5f, b = static_cast<float>(height) - 0.5f;
    const QuadVertex quad[4] = {{l, t, 0, 1, 0, 0}, {r, t, 0, 1, 1, 0}, {l, b, 0, 1, 0, 1}, {r, b, 0, 1, 1, 1}};
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(QuadVertex)), D3D_OK);
    device->SetTexture(0, nullptr);
    device->SetVertexDeclaration(nullptr);
    device->EndScene();
    return PresentAndRead(device);
}

class TextureUpload : public testing::TestWithParam<int> {};

TEST_P(TextureUpload, EveryTexelReachesItsOwnPixelAsAlphaOverBlack) {
    const int width = GetParam();
    constexpr int kHeight = 3;
    IDirect3DDevice9* device = SharedDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DVertexDeclaration9* declaration = nullptr;
    ASSERT_EQ(device->CreateVertexDeclaration(kQuadElements, &declaration), D3D_OK);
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

    const std::vector<uint8_t> rgba = DrawOneToOne(device, texture, declaration, width, kHeight);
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
    declaration->Release();
}

// Widths that are and are not whole numbers of four-byte words, so that lock pitch and width differ.
INSTANTIATE_TEST_SUITE_P(Widths, TextureUpload, testing::Values(1, 2, 3, 4, 5, 7, 13));

}  // namespace
