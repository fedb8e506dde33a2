#include "winplay/surfaces.h"

#include "winplay/handles.h"

namespace winplay {

namespace {

bool Lock(IDirectDrawSurface* surface, LockedMemory& memory) {
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    if (FAILED(surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr)))
        return false;
    memory = {static_cast<uint8_t*>(desc.lpSurface), desc.lPitch, static_cast<int>(desc.dwWidth),
              static_cast<int>(desc.dwHeight), static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount)};
    return true;
}

// The surface to draw the next picture on.
IDirectDrawSurface* DrawingSurface(const Video& video) { return video.pageFlipping ? video.backBuffer : video.primary; }

void Show(const Video& video) {
    if (video.pageFlipping)
        video.primary->Flip(nullptr, DDFLIP_WAIT);
}

}  // namespace

bool MakeSurfaces(IDirectDraw2& display, Video& video, bool pageFlipping, int displayBits) {
    if (displayBits != 0 && FAILED(display.SetDisplayMode(640, 480, static_cast<DWORD>(displayBits), 0, 0)))
        return false;
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (pageFlipping) {
        desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
        desc.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    }
    if (FAILED(display.CreateSurface(&desc, &video.primary, nullptr)))
        return false;
    video.pageFlipping = pageFlipping;
    if (!pageFlipping)
        return true;
    DDSCAPS backBufferCaps = {DDSCAPS_BACKBUFFER};
    return SUCCEEDED(video.primary->GetAttachedSurface(&backBufferCaps, &video.backBuffer));
}

bool DrawPicture(Video& video, const AVFrame& picture, const RECT& area) {
    IDirectDrawSurface* surface = DrawingSurface(video);
    LockedMemory memory;
    if (surface == nullptr || !Lock(surface, memory))
        return false;
    const bool painted = video.painter.Paint(picture, memory, area, video.placement);
    surface->Unlock(memory.pixels);
    Show(video);
    return painted;
}

void BlankSurfaces(Video& video, const RECT& area) {
    if (video.primary == nullptr)
        return;
    for (int surfaceCount = video.pageFlipping ? 2 : 1; surfaceCount > 0; --surfaceCount) {
        IDirectDrawSurface* surface = DrawingSurface(video);
        LockedMemory memory;
        if (!Lock(surface, memory))
            return;
        ClearArea(memory, area);
        surface->Unlock(memory.pixels);
        Show(video);
    }
}

}  // namespace winplay
