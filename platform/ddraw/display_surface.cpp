#include "ddraw/display_surface.h"

#include <utility>

namespace ddraw {

DisplaySurface::DisplaySurface(std::shared_ptr<ExclusiveDisplay> display, DWORD caps)
    : display_(std::move(display)),
      caps_(caps),
      width_(display_->width()),
      height_(display_->height()),
      bitsPerPixel_(display_->bitsPerPixel()),
      pitch_(width_ * bitsPerPixel_ / 8),
      pixels_(static_cast<size_t>(pitch_) * height_, 0) {}

DisplaySurface::~DisplaySurface() {
    if (backBuffer_ != nullptr)
        backBuffer_->Release();
}

void DisplaySurface::AttachBackBuffer(DisplaySurface* backBuffer) { backBuffer_ = backBuffer; }

HRESULT DisplaySurface::QueryInterface(REFIID, void** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT DisplaySurface::GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** surface) {
    if (caps == nullptr || surface == nullptr)
        return DDERR_INVALIDPARAMS;
    *surface = nullptr;
    if (backBuffer_ == nullptr || (caps->dwCaps & backBuffer_->caps_) != caps->dwCaps)
        return DDERR_GENERIC;
    backBuffer_->AddRef();
    *surface = backBuffer_;
    return DD_OK;
}

void DisplaySurface::Describe(DDSURFACEDESC* desc) const {
    *desc = {};
    desc->dwSize = sizeof *desc;
    desc->dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc->dwWidth = static_cast<DWORD>(width_);
    desc->dwHeight = static_cast<DWORD>(height_);
    desc->lPitch = pitch_;
    desc->ddsCaps.dwCaps = caps_;
    DDPIXELFORMAT& format = desc->ddpfPixelFormat;
    format.dwSize = sizeof format;
    format.dwFlags = DDPF_RGB;
    format.dwRGBBitCount = static_cast<DWORD>(bitsPerPixel_);
    if (bitsPerPixel_ == 16) {
        format.dwRBitMask = 0xF800;
        format.dwGBitMask = 0x07E0;
        format.dwBBitMask = 0x001F;
    } else {
        format.dwRBitMask = 0x00FF0000;
        format.dwGBitMask = 0x0000FF00;
        format.dwBBitMask = 0x000000FF;
    }
}

HRESULT DisplaySurface::GetSurfaceDesc(DDSURFACEDESC* desc) {
    if (desc == nullptr)
        return DDERR_INVALIDPARAMS;
    Describe(desc);
    return DD_OK;
}

HRESULT DisplaySurface::Lock(RECT* rect, DDSURFACEDESC* desc, DWORD, HANDLE) {
    if (desc == nullptr)
        return DDERR_INVALIDPARAMS;
    if (rect != nullptr && (rect->left < 0 || rect->top < 0 || rect->right > width_ || rect->bottom > height_ ||
                            rect->left >= rect->right || rect->top >= rect->bottom))
        return DDERR_INVALIDPARAMS;
    if (locked_)
        return DDERR_SURFACEBUSY;
    locked_ = true;
    Describe(desc);
    size_t offset = 0;
    if (rect != nullptr) {
        offset = static_cast<size_t>(rect->top) * pitch_ + static_cast<size_t>(rect->left) * (bitsPerPixel_ / 8);
        desc->dwWidth = static_cast<DWORD>(rect->right - rect->left);
        desc->dwHeight = static_cast<DWORD>(rect->bottom - rect->top);
    }
    desc->dwFlags |= DDSD_LPSURFACE;
    desc->lpSurface = pixels_.data() + offset;
    return DD_OK;
}

HRESULT DisplaySurface::Unlock(LPVOID) {
    if (!locked_)
        return DDERR_NOTLOCKED;
    locked_ = false;
    // What is drawn into the visible surface is seen at once.
    if (caps_ & DDSCAPS_PRIMARYSURFACE)
        Show();
    return DD_OK;
}

HRESULT DisplaySurface::Flip(IDirectDrawSurface* target, DWORD) {
    if (!(caps_ & DDSCAPS_PRIMARYSURFACE) || backBuffer_ == nullptr || (target != nullptr && target != backBuffer_))
        return DDERR_NOTFLIPPABLE;
    if (locked_ || backBuffer_->locked_)
        return DDERR_SURFACEBUSY;
    std::swap(pixels_, backBuffer_->pixels_);
    Show();
    return DD_OK;
}

void DisplaySurface::Show() { display_->Present(pixels_.data(), pitch_); }

}  // namespace ddraw
