// Surfaces of the exclusive display: the primary surface and its back buffer, memory in the display's mode.
#pragma once

#include <memory>
#include <vector>

#include "com/com_object.h"
#include "ddraw/ddraw_api.h"
#include "ddraw/exclusive_display.h"

namespace ddraw {

class DisplaySurface final : public com::RefCounted<IDirectDrawSurface> {
public:
    DisplaySurface(std::shared_ptr<ExclusiveDisplay> display, DWORD caps);

    // Makes `backBuffer` the next surface of this primary's flipping chain, which holds one reference to it.
    void AttachBackBuffer(DisplaySurface* backBuffer);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** surface) override;
    HRESULT GetSurfaceDesc(DDSURFACEDESC* desc) override;
    HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, HANDLE event) override;
    HRESULT Unlock(LPVOID address) override;
    HRESULT Flip(IDirectDrawSurface* target, DWORD flags) override;

private:
    ~DisplaySurface() override;
    void Describe(DDSURFACEDESC* desc) const;
    void Show();

    std::shared_ptr<ExclusiveDisplay> display_;
    DWORD caps_;
    int width_;
    int height_;
    int bitsPerPixel_;
    int pitch_;
    std::vector<uint8_t> pixels_;
    bool locked_ = false;
    DisplaySurface* backBuffer_ = nullptr;
};

}  // namespace ddraw
