// For tests only, not part of the platform's surface: the pixels a device drew and presented.
#pragma once

#include <cstdint>
#include <vector>

#include "d3d9/d3d9_api.h"

// The back buffer as top-down rows of RGBA bytes: what was drawn since the last Present, or else what that
// Present showed; false for a device this stand-in did not make, or once its window is gone.
bool ReadBackBuffer(IDirect3DDevice9* device, std::vector<uint8_t>& rgba);

// Whether the device's last Present went to its window's own pixels rather than the GL's framebuffer.
bool PresentsOnWindowPixels(IDirect3DDevice9* device);

// Whether the device's last draw read some of its alpha textures from one texture holding several.
bool LastDrawReadPackedPlanes(IDirect3DDevice9* device);
