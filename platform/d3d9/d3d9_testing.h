// For tests only, not part of the platform's surface: the pixels a device drew and presented.
#pragma once

#include <cstdint>
#include <vector>

#include "d3d9/d3d9.h"

// The back buffer as top-down rows of RGBA bytes: what was drawn since the last Present, or else what that
// Present showed; false for a device this stand-in did not make, or when a texture the presented frame was
// drawn with has changed since.
bool ReadBackBuffer(IDirect3DDevice9* device, std::vector<uint8_t>& rgba);
