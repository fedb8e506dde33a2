// What a device's presentation record may ask for, and where its back buffer lands on the window.
#pragma once

#include "d3d9/d3d9.h"

namespace d3d9_standin {

// A record this stand-in can honour: a non-empty 32-bit back buffer, no multisampling, one back buffer,
// a known swap effect and presentation interval, D24S8 when a depth-stencil buffer is asked for.
bool CanHonourPresentation(const D3DPRESENT_PARAMETERS& parameters);

struct ScreenRect {
    int x, y, width, height;
};

// The largest rectangle of the source's shape centred in the destination; the rest stays black.
ScreenRect FitKeepingShape(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight);

}  // namespace d3d9_standin
