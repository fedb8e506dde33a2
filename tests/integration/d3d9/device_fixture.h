// One device for the whole test program, made as the system makes its own: a window from the window
// system's stand-in, the system's Direct3D object and presentation record, full screen on the private desktop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "binkplay/direct3d9.h"
#include "user32/user32.h"

// The back buffer the Bink path asks for, in pixels.
constexpr int kBackBufferWidth = 800;
constexpr int kBackBufferHeight = 600;

// The record the Bink path passes, as the system fills it.
D3DPRESENT_PARAMETERS SystemPresentationRecord();

HWND SharedWindow();
IDirect3D9* SharedDirect3D();      // the system's, made before main as in the programs
IDirect3DDevice9* SharedDevice();  // made on first use; both are released when the program ends

struct Rgba {
    int r, g, b, a;
};

// Presents and reads the back buffer; top-down rows of 800 pixels.
std::vector<uint8_t> PresentAndRead(IDirect3DDevice9* device);

// Clears the back buffer to grey and draws `texture` as it is, with a pixel shader that returns its texel and
// without blending, over the rectangle from (left, top) to (right, bottom) in back-buffer pixels, sampled with
// `filter` and clamped at its edges; then presents and reads the back buffer.
std::vector<uint8_t> DrawTexture(IDirect3DDevice9* device, IDirect3DTexture9* texture, D3DTEXTUREFILTERTYPE filter,
                                 float left, float top, float right, float bottom);
Rgba PixelAt(const std::vector<uint8_t>& rgba, int x, int y);

// The first pixel of the whole back buffer that differs from the expected colour by more than the
// tolerance in any channel, as text; empty when there is none.
std::string FirstPixelOff(const std::vector<uint8_t>& rgba, Rgba expected, int tolerance, bool withAlpha = false);
