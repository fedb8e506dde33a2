#include "d3d9/software_renderer.h"

#include <gtest/gtest.h>

namespace {

struct RendererCase {
    const char* name;
    bool software;
};

// Names as GLs give them; a graphics processor's may mention LLVM, its shader compiler, without being software.
const RendererCase kRenderers[] = {
    {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
    {"softpipe", true},
    {"Software Rasterizer", true},
    {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
    {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
    {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
    {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
    {"SVGA3D; build: RELEASE;  LLVM;", false},
    {"virgl (Mesa Intel(R) Xe Graphics (TGL GT2))", false},
    {"", false},
};

TEST(SoftwareRenderer, IsToldByTheNameTheGlGivesItself) {
    for (const RendererCase& renderer : kRenderers)
        EXPECT_EQ(d3d9::IsSoftwareRenderer(renderer.name), renderer.software) << renderer.name;
}

}  // namespace
