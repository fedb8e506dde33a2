// For tests only, not part of the platform's surface: the pixels a device presented last.
#pragma once

#include <cstdint>
#include <vector>

#include "d3d9/d3d9.h"

// The back buffer as top-down rows of RGBA bytes; false for a device this stand-in did not make.
bool ReadBackBuffer(IDirect3DDevice9* device, std::vector<uint8_t>& rgba);
