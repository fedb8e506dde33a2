#include "d3d9/d3d9_testing.h"

#include "d3d9/device.h"

bool ReadBackBuffer(IDirect3DDevice9* device, std::vector<uint8_t>& rgba) {
    auto* ours = dynamic_cast<d3d9::Device*>(device);
    return ours != nullptr && ours->ReadBackBuffer(rgba);
}

bool PresentsOnWindowPixels(IDirect3DDevice9* device) {
    auto* ours = dynamic_cast<d3d9::Device*>(device);
    return ours != nullptr && ours->PresentsOnWindowPixels();
}

bool LastDrawReadPackedPlanes(IDirect3DDevice9* device) {
    auto* ours = dynamic_cast<d3d9::Device*>(device);
    return ours != nullptr && ours->LastDrawReadPackedPlanes();
}

bool PresentThrough(IDirect3DDevice9* device, std::optional<screen::Route> route) {
    auto* ours = dynamic_cast<d3d9::Device*>(device);
    return ours != nullptr && ours->PresentThrough(route);
}
