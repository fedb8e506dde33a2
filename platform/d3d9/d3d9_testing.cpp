#include "d3d9/d3d9_testing.h"

#include "d3d9/device.h"

namespace d3d9 {

Renderer* RendererOf(IDirect3DDevice9* device) {
    auto* ours = dynamic_cast<Device*>(device);
    return ours != nullptr ? ours->renderer_.get() : nullptr;
}

}  // namespace d3d9
