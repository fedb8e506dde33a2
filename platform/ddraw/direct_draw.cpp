// DirectDraw on SDL2: the object, its IDirectDraw2 interface (each interface counts its own references, as
// on the platform), the exclusive full-screen level, the display mode and the flipping primary surface.
#include <memory>

#include "com/com_object.h"
#include "ddraw/ddraw_api.h"
#include "ddraw/display_surface.h"
#include "ddraw/exclusive_display.h"

namespace {

struct DirectDrawState {
    std::shared_ptr<ddraw::ExclusiveDisplay> display = std::make_shared<ddraw::ExclusiveDisplay>();
    bool exclusive = false;
};

HRESULT SetLevel(DirectDrawState& state, HWND window, DWORD flags) {
    const DWORD fullScreenExclusive = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE;
    if ((flags & fullScreenExclusive) == fullScreenExclusive) {
        if (!state.display->Open(window))
            return DDERR_GENERIC;
        state.exclusive = true;
        return DD_OK;
    }
    if (flags & fullScreenExclusive)
        return DDERR_INVALIDPARAMS;
    return DD_OK;
}

HRESULT CreatePrimarySurface(DirectDrawState& state, DDSURFACEDESC* desc, LPDIRECTDRAWSURFACE* surface) {
    if (desc == nullptr || surface == nullptr)
        return DDERR_INVALIDPARAMS;
    *surface = nullptr;
    const DWORD caps = (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps : 0;
    if (!(caps & DDSCAPS_PRIMARYSURFACE))
        return DDERR_INVALIDPARAMS;  // only the display's own surfaces exist here
    if (!state.exclusive)
        return DDERR_NOEXCLUSIVEMODE;
    const DWORD backBuffers = (desc->dwFlags & DDSD_BACKBUFFERCOUNT) ? desc->dwBackBufferCount : 0;
    const bool flipping = (caps & DDSCAPS_FLIP) && (caps & DDSCAPS_COMPLEX);
    if (backBuffers > 1 || (backBuffers == 1) != flipping)
        return DDERR_INVALIDPARAMS;
    auto* primary = new ddraw::DisplaySurface(state.display, caps | (flipping ? DDSCAPS_FRONTBUFFER : 0));
    if (flipping)
        primary->AttachBackBuffer(
            new ddraw::DisplaySurface(state.display, DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX));
    *surface = primary;
    return DD_OK;
}

class DirectDraw2 final : public com::RefCounted<IDirectDraw2> {
public:
    explicit DirectDraw2(std::shared_ptr<DirectDrawState> state) : state_(std::move(state)) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IDirectDraw2) {
            AddRef();
            *object = static_cast<IDirectDraw2*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override { return SetLevel(*state_, window, flags); }
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD, DWORD) override {
        if (!state_->exclusive)
            return DDERR_NOEXCLUSIVEMODE;
        return state_->display->SetMode(static_cast<int>(width), static_cast<int>(height),
                                        static_cast<int>(bitsPerPixel))
                   ? DD_OK
                   : DDERR_INVALIDPARAMS;
    }
    HRESULT CreateSurface(DDSURFACEDESC* desc, LPDIRECTDRAWSURFACE* surface, IUnknown* outer) override {
        if (outer != nullptr)
            return DDERR_INVALIDPARAMS;
        return CreatePrimarySurface(*state_, desc, surface);
    }

private:
    ~DirectDraw2() override = default;

    std::shared_ptr<DirectDrawState> state_;
};

class DirectDraw final : public com::RefCounted<IDirectDraw> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IDirectDraw) {
            AddRef();
            *object = static_cast<IDirectDraw*>(this);
            return S_OK;
        }
        if (iid == IID_IDirectDraw2) {
            *object = static_cast<IDirectDraw2*>(new DirectDraw2(state_));
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override { return SetLevel(*state_, window, flags); }

private:
    ~DirectDraw() override = default;

    std::shared_ptr<DirectDrawState> state_ = std::make_shared<DirectDrawState>();
};

}  // namespace

extern "C" HRESULT WINAPI DirectDrawCreate(GUID* driverGuid, LPDIRECTDRAW* directDraw, IUnknown* outer) {
    if (directDraw == nullptr)
        return DDERR_INVALIDPARAMS;
    *directDraw = nullptr;
    // Only the default display driver exists.
    if (driverGuid != nullptr || outer != nullptr)
        return DDERR_INVALIDPARAMS;
    *directDraw = new DirectDraw;
    return DD_OK;
}
