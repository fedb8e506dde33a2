#include "d3d9/software_renderer.h"

namespace d3d9 {

bool IsSoftwareRenderer(std::string_view glRenderer) {
    for (const std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (glRenderer.find(name) != std::string_view::npos)
            return true;
    return false;
}

}  // namespace d3d9
