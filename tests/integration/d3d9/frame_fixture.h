// Frames made the way the Bink path makes them: the system's texture set filled as the decoder would, its
// YCrCb shaders and its frame quad, on the shared device.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "binkplay/frame_quad.h"
#include "binkplay/frame_textures.h"
#include "device_fixture.h"

// The system's clear colour: green 1, not pure black.
inline constexpr D3DCOLOR kSystemClearColor = 0xFF000100;

// The frame quad's corners over the whole back buffer, with the texture's corners, as the system's own quad
// carries them.
inline constexpr QuadVertex kWholeBackBufferQuad[4] = {{0, 0, 0, 1, 0, 0},
                                                       {float{kBackBufferWidth}, 0, 0, 1, 1, 0},
                                                       {0, float{kBackBufferHeight}, 0, 1, 0, 1},
                                                       {float{kBackBufferWidth}, float{kBackBufferHeight}, 0, 1, 1, 1}};

// The frame quad's own calls over the whole back buffer, cleared to the system's colour first, without blending:
// the YCrCb shader for the planes given (Y, Cr, Cb, and A where there are four) or else `shader`, `consta` in c0,
// every sampler clamped and magnifying linearly, minifying by `minFilters[stage]` (linearly where null). Not
// presented; the draw's result.
HRESULT DrawPlanesOverBackBuffer(IDirect3DDevice9* device, IDirect3DTexture9* const* planes, DWORD planeCount,
                                 const float (&consta)[4], const D3DTEXTUREFILTERTYPE* minFilters = nullptr,
                                 IDirect3DPixelShader9* shader = nullptr);

struct Planes {
    int y, cr, cb;
    int a = -1;  // -1: the movie has no alpha plane
};

// The standard 100 % colour bars: their studio-range planes from the BT.601 bar tables and the colour each bar
// is, written down here once rather than worked out with the shaders' own constants.
struct ColourBar {
    const char* name;
    Planes planes;
    Rgba rgb;
};
inline constexpr ColourBar kColourBars[] = {
    {"white", {235, 128, 128}, {255, 255, 255, 255}}, {"yellow", {210, 146, 16}, {255, 255, 0, 255}},
    {"cyan", {170, 16, 166}, {0, 255, 255, 255}},     {"green", {145, 34, 54}, {0, 255, 0, 255}},
    {"magenta", {106, 222, 202}, {255, 0, 255, 255}}, {"red", {81, 240, 90}, {255, 0, 0, 255}},
    {"blue", {41, 110, 240}, {0, 0, 255, 255}},       {"black", {16, 128, 128}, {0, 0, 0, 255}},
};
inline constexpr const ColourBar& kRedBar = kColourBars[5];
inline constexpr const ColourBar& kBlueBar = kColourBars[6];

class YuvFrameTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A 640 x 480 movie's single buffer, each plane one value, written through the per-frame locks; the
    // textures are made on first use.
    void DecodeUniformFrame(const Planes& planes);
    // Clear, scene, frame quad at 1.25 over the 800 x 600 back buffer; not presented.
    void DrawFrame(D3DCOLOR clearColor = kSystemClearColor);
    // Drawn, presented and read back.
    std::vector<uint8_t> RenderFrame(D3DCOLOR clearColor = kSystemClearColor);

    IDirect3DDevice9* device = nullptr;
    FrameTextureSet set = {};
};
