// The GL textures that hold alpha planes, a texture's own or several packed together (packed_planes.h): four-byte
// texels, made once and brought up to date from the planes' bytes. Every call needs the renderer's context current.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "d3d9/packed_planes.h"

namespace d3d9 {

// A texture of four-byte texels, one level, for 1 to 4 planes of this size.
GLuint MakePlanesTexture(UINT width, UINT height);

// Copies 1 to 4 planes of one size into the texture, plane k in the channel packed_planes.h gives it; `words` is room
// to pack them in.
void UploadPlanes(GLuint texture, const AlphaTexels* planes, int count, std::vector<uint32_t>& words);

}  // namespace d3d9
