#include "d3d9/presentation.h"

namespace d3d9 {

namespace {

constexpr UINT kMaxBackBufferSide = 8192;

}  // namespace

bool CanHonourPresentation(const D3DPRESENT_PARAMETERS& p) {
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0 || p.BackBufferWidth > kMaxBackBufferSide ||
        p.BackBufferHeight > kMaxBackBufferSide)
        return false;
    if (p.BackBufferFormat != D3DFMT_A8R8G8B8 || p.BackBufferCount > 1)
        return false;
    if (p.MultiSampleType != D3DMULTISAMPLE_NONE || p.MultiSampleQuality != 0)
        return false;
    if (p.SwapEffect != D3DSWAPEFFECT_DISCARD && p.SwapEffect != D3DSWAPEFFECT_FLIP &&
        p.SwapEffect != D3DSWAPEFFECT_COPY)
        return false;
    if (p.EnableAutoDepthStencil != FALSE && p.AutoDepthStencilFormat != D3DFMT_D24S8)
        return false;
    // The desktop's own mode is kept, so no flag and no particular refresh rate can be granted.
    if (p.Flags != 0 || p.FullScreen_RefreshRateInHz != 0)
        return false;
    return p.PresentationInterval == D3DPRESENT_INTERVAL_DEFAULT || p.PresentationInterval == D3DPRESENT_INTERVAL_ONE ||
           p.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE;
}

}  // namespace d3d9
