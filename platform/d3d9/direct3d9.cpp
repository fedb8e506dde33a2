// Direct3DCreate9 and the Direct3D object, whose one job here is to make devices.
#include "com/com_object.h"
#include "d3d9/d3d9_api.h"
#include "d3d9/device.h"
#include "d3d9/presentation.h"

namespace d3d9 {

namespace {

bool HasOneVertexProcessingKind(DWORD behaviorFlags) {
    const DWORD kinds = behaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                         D3DCREATE_MIXED_VERTEXPROCESSING);
    return kinds != 0 && (kinds & (kinds - 1)) == 0;
}

class Direct3D9 final : public com::ComObject<IDirect3D9> {
public:
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** returnedDevice) override {
        if (returnedDevice == nullptr || parameters == nullptr)
            return D3DERR_INVALIDCALL;
        *returnedDevice = nullptr;
        if (adapter != D3DADAPTER_DEFAULT || !HasOneVertexProcessingKind(behaviorFlags))
            return D3DERR_INVALIDCALL;
        if (deviceType != D3DDEVTYPE_HAL || !CanHonourPresentation(*parameters))
            return D3DERR_NOTAVAILABLE;
        const HWND window = parameters->hDeviceWindow != nullptr ? parameters->hDeviceWindow : focusWindow;
        Device* device = nullptr;
        const HRESULT result = Device::Create(this, window, *parameters, &device);
        if (FAILED(result))
            return result;
        // The platform reports the count it chose when the record left it at 0.
        parameters->BackBufferCount = 1;
        *returnedDevice = device;
        return D3D_OK;
    }

private:
    ~Direct3D9() override = default;
};

}  // namespace

}  // namespace d3d9

extern "C" IDirect3D9* WINAPI Direct3DCreate9(UINT sdkVersion) {
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    return new d3d9::Direct3D9();
}
