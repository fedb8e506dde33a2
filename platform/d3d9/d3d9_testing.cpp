#include "d3d9/d3d9_testing.h"

#include "d3d9/device.h"

bool ReadBackBuffer(IDirect3DDevice9* device, std::vector<uint8_t>& rgba) {
    auto* ours = dynamic_cast<d3d9_standin::Device*>(device);
    return ours != nullptr && ours->ReadBackBuffer(rgba);
}
