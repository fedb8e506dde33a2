// What a device's presentation record may ask for, and where its back buffer lands on the window.
#pragma once

#include "d3d9/d3d9.h"
#include "user32/fit_keeping_shape.h"

namespace d3d9_standin {

// A record this stand-in can honour: a non-empty 32-bit back buffer, no multisampling, one back buffer,
// a known swap effect and presentation interval, D24S8 when a depth-stencil buffer is asked for.
bool CanHonourPresentation(const D3DPRESENT_PARAMETERS& parameters);

// Where the back buffer lands on the window: the window system's fit, the rest black.
using ::FitKeepingShape;
using ::ScreenRect;

}  // namespace d3d9_standin
