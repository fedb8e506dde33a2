#include "display_surfaces.h"

#include <cstdio>

namespace testdoubles {

namespace {

// One 8-bit channel placed in the bits of `mask`.
DWORD Channel(BYTE value, DWORD mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const DWORD maximum = mask >> shift;
    return ((value * maximum + 127) / 255) << shift;
}

}  // namespace

std::string HresultText(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(result));
    return text;
}

std::string DisplayModeOf(IDirectDraw2* directDraw) {
    DDSURFACEDESC mode = {};
    mode.dwSize = sizeof mode;
    const HRESULT result = directDraw->GetDisplayMode(&mode);
    if (FAILED(result))
        return "unknown (" + HresultText(result) + ")";
    return std::to_string(mode.dwWidth) + "x" + std::to_string(mode.dwHeight) + "x" +
           std::to_string(mode.ddpfPixelFormat.dwRGBBitCount);
}

std::string DisplaySurfaces::Create(IDirectDraw2* directDraw, bool pageFlipping) {
    Release();
    DDSURFACEDESC description = {};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (pageFlipping) {
        description.dwFlags |= DDSD_BACKBUFFERCOUNT;
        description.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        description.dwBackBufferCount = 1;
    }
    HRESULT result = directDraw->CreateSurface(&description, &primary_, nullptr);
    if (FAILED(result)) {
        primary_ = nullptr;
        return "CreateSurface failed: " + HresultText(result);
    }
    back_ = primary_;
    if (pageFlipping) {
        DDSCAPS backBuffer = {DDSCAPS_BACKBUFFER};
        result = primary_->GetAttachedSurface(&backBuffer, &back_);
        if (FAILED(result)) {
            back_ = nullptr;
            Release();
            return "GetAttachedSurface failed: " + HresultText(result);
        }
    }
    return "";
}

void DisplaySurfaces::Release() {
    if (back_ != nullptr && back_ != primary_)
        back_->Release();
    if (primary_ != nullptr)
        primary_->Release();
    primary_ = back_ = nullptr;
}

HRESULT DisplaySurfaces::Fill(IDirectDrawSurface* surface, const RECT& area, BYTE red, BYTE green, BYTE blue) {
    DDSURFACEDESC description = {};
    description.dwSize = sizeof description;
    HRESULT result = surface->GetSurfaceDesc(&description);
    if (FAILED(result))
        return result;
    const RECT whole = {0, 0, static_cast<LONG>(description.dwWidth), static_cast<LONG>(description.dwHeight)};
    RECT target;
    if (!IntersectRect(&target, &area, &whole))
        return DD_OK;
    const DDPIXELFORMAT& format = description.ddpfPixelFormat;
    DDBLTFX fill = {};
    fill.dwSize = sizeof fill;
    fill.dwFillColor =
        Channel(red, format.dwRBitMask) | Channel(green, format.dwGBitMask) | Channel(blue, format.dwBBitMask);
    return surface->Blt(&target, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill);
}

int DisplaySurfaces::FillAll(const RECT& area, BYTE red, BYTE green, BYTE blue) {
    int filled = 0;
    if (primary_ != nullptr && SUCCEEDED(Fill(primary_, area, red, green, blue)))
        ++filled;
    if (PageFlipping() && back_ != nullptr && SUCCEEDED(Fill(back_, area, red, green, blue)))
        ++filled;
    return filled;
}

std::string DisplaySurfaces::Show(const RECT& area, BYTE red, BYTE green, BYTE blue) {
    if (!Ready())
        return "no surface";
    HRESULT result = Fill(back_, area, red, green, blue);
    if (FAILED(result))
        return "Blt failed: " + HresultText(result);
    if (PageFlipping()) {
        result = primary_->Flip(nullptr, DDFLIP_WAIT);
        if (FAILED(result))
            return "Flip failed: " + HresultText(result);
    }
    return "";
}

}  // namespace testdoubles
