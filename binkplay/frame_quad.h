// Drawing the newest decoded frame as one screen quad, converted to RGB by the shader set.
#pragma once

#include <cstdint>

#include "binkplay/direct3d9.h"
#include "binkplay/frame_textures.h"

// A pre-transformed vertex as the quad's vertex declaration lays it out.
struct QuadVertex {
    float x, y, z, rhw;  // screen pixels
    float u, v;
};
static_assert(sizeof(QuadVertex) == 24);

// Draws the set's current buffer at (x, y), each movie pixel scaleX by scaleY screen pixels, with the
// global alpha; premultiplied nonzero carries alpha in the colour constant and blends with factor one.
void DrawFrameQuad(IDirect3DDevice9* device, const FrameTextureSet& set, int32_t width, int32_t height, float x,
                   float y, float scaleX, float scaleY, float alpha, int premultiplied);
