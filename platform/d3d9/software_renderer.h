// Whether the GL shades on the processor, told by the name it gives itself (GL_RENDERER): Mesa's llvmpipe and
// softpipe, its older software rasterizer, and GLs layered on one of them, which name it too. Any other name,
// an empty one included, is taken for a graphics processor's.
#pragma once

#include <string_view>

namespace d3d9 {

bool IsSoftwareRenderer(std::string_view glRenderer);

}  // namespace d3d9
