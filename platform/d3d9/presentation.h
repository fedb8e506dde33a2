// What a device's presentation record may ask for.
#pragma once

#include "d3d9/d3d9_api.h"

namespace d3d9 {

// A record this stand-in can honour: a non-empty 32-bit back buffer, no multisampling, one back buffer,
// a known swap effect and presentation interval, D24S8 when a depth-stencil buffer is asked for.
bool CanHonourPresentation(const D3DPRESENT_PARAMETERS& parameters);

}  // namespace d3d9
