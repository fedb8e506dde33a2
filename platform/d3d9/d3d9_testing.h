// For tests only, not part of the platform's surface: the renderer behind a device, for what it drew and how it
// presented (renderer.h).
#pragma once

#include "d3d9/d3d9_api.h"
#include "d3d9/renderer.h"

namespace d3d9 {

// Null for a device this stand-in did not make.
Renderer* RendererOf(IDirect3DDevice9* device);

}  // namespace d3d9
