#include "d3d9/device.h"

#include <cstring>

#include "d3d9/pixel_shader.h"
#include "d3d9/texture.h"
#include "d3d9/vertex_declaration.h"
#include "d3d9/work_ahead.h"
#include "trace/moments.h"

namespace d3d9 {

namespace {

template <typename Object>
void Rebind(Object*& slot, Object* object) {
    if (object != nullptr)
        object->AddRef();
    if (slot != nullptr)
        slot->Release();
    slot = object;
}

}  // namespace

HRESULT Device::Create(IDirect3D9* direct3d, HWND window, const D3DPRESENT_PARAMETERS& parameters, Device** device) {
    trace::Passed("Direct3D: device asked for");
    ADeviceIsAskedFor();
    std::unique_ptr<Renderer> renderer =
        Renderer::Create(window, parameters.BackBufferWidth, parameters.BackBufferHeight, parameters.Windowed == FALSE,
                         parameters.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE);
    if (renderer == nullptr)
        return D3DERR_NOTAVAILABLE;
    *device = new Device(direct3d, std::move(renderer), parameters.EnableAutoDepthStencil != FALSE);
    trace::Passed("Direct3D: device made (window's GL context)");
    return D3D_OK;
}

Device::Device(IDirect3D9* direct3d, std::unique_ptr<Renderer> renderer, bool hasDepthStencil)
    : direct3d_(direct3d), renderer_(std::move(renderer)), hasDepthStencil_(hasDepthStencil) {
    direct3d_->AddRef();
    // Depth testing starts on exactly when the device made its own depth buffer.
    states_.render.zEnable = hasDepthStencil;
}

Device::~Device() {
    renderer_.reset();
    trace::Passed("Direct3D: device let go");
    direct3d_->Release();
}

HRESULT Device::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DTexture9** texture, HANDLE* sharedHandle) {
    if (texture == nullptr)
        return D3DERR_INVALIDCALL;
    *texture = sharedHandle != nullptr ? nullptr
                                       : Texture::Create(this, *renderer_, width, height, levels, usage, format, pool);
    return *texture == nullptr ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT Device::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** declaration) {
    if (declaration == nullptr)
        return D3DERR_INVALIDCALL;
    *declaration = elements == nullptr ? nullptr : VertexDeclaration::Create(this, elements);
    return *declaration == nullptr ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT Device::CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader) {
    if (shader == nullptr)
        return D3DERR_INVALIDCALL;
    *shader = function == nullptr ? nullptr : PixelShader::Create(this, *renderer_, function);
    return *shader == nullptr ? D3DERR_INVALIDCALL : D3D_OK;
}

// Only whole targets are cleared, the colour alone kept: nothing this device draws reads depth or stencil.
HRESULT Device::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float, DWORD) {
    if (count != 0 || rects != nullptr)
        return D3DERR_INVALIDCALL;
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 && !hasDepthStencil_)
        return D3DERR_INVALIDCALL;
    if ((flags & D3DCLEAR_TARGET) != 0 && !renderer_->Clear(color))
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT Device::BeginScene() {
    if (inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT Device::EndScene() {
    if (!inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = false;
    return D3D_OK;
}

HRESULT Device::Present(const RECT*, const RECT*, HWND, const RGNDATA*) {
    return renderer_->Present() ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    if (sampler >= kSamplerCount)
        return D3DERR_INVALIDCALL;
    SamplerStates& states = states_.samplers[sampler];
    switch (type) {
    case D3DSAMP_MAGFILTER: states.magFilter = value; break;
    case D3DSAMP_MINFILTER: states.minFilter = value; break;
    case D3DSAMP_ADDRESSU: states.addressU = value; break;
    case D3DSAMP_ADDRESSV: states.addressV = value; break;
    default: break;  // accepted and without effect, as states that do not apply here are on the platform
    }
    return D3D_OK;
}

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    switch (state) {
    case D3DRS_ZENABLE: states_.render.zEnable = value != 0; break;
    case D3DRS_CULLMODE: states_.render.cullMode = value; break;
    case D3DRS_ALPHABLENDENABLE: states_.render.alphaBlendEnable = value != 0; break;
    case D3DRS_SRCBLEND: states_.render.sourceBlend = value; break;
    case D3DRS_DESTBLEND: states_.render.destinationBlend = value; break;
    default: break;  // depth writes among them: without the depth test, nothing is written
    }
    return D3D_OK;
}

HRESULT Device::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
    if (stage >= kSamplerCount)
        return D3DERR_INVALIDCALL;
    auto* ours = dynamic_cast<Texture*>(texture);
    if (texture != nullptr && ours == nullptr)
        return D3DERR_INVALIDCALL;
    Rebind(states_.textures[stage], ours);
    return D3D_OK;
}

HRESULT Device::SetPixelShader(IDirect3DPixelShader9* shader) {
    auto* ours = dynamic_cast<PixelShader*>(shader);
    if (shader != nullptr && ours == nullptr)
        return D3DERR_INVALIDCALL;
    Rebind(states_.pixelShader, ours);
    return D3D_OK;
}

HRESULT Device::SetPixelShaderConstantF(UINT startRegister, const float* data, UINT vector4fCount) {
    if (startRegister > kConstantRegisterCount || vector4fCount > kConstantRegisterCount - startRegister ||
        (data == nullptr && vector4fCount != 0))
        return D3DERR_INVALIDCALL;
    if (vector4fCount != 0)
        std::memcpy(states_.constants[startRegister], data, sizeof(float) * 4 * vector4fCount);
    return D3D_OK;
}

HRESULT Device::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) {
    auto* ours = dynamic_cast<VertexDeclaration*>(declaration);
    if (declaration != nullptr && ours == nullptr)
        return D3DERR_INVALIDCALL;
    Rebind(states_.declaration, ours);
    return D3D_OK;
}

// Triangle strips only, drawn with the states the renderer can honour (draw_states.h).
HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE primitiveType, UINT primitiveCount, const void* vertexData,
                                UINT vertexStride) {
    if (primitiveType != D3DPT_TRIANGLESTRIP || !inScene_ || vertexData == nullptr || vertexStride == 0)
        return D3DERR_INVALIDCALL;
    const uint32_t samplerMask = states_.pixelShader == nullptr ? 0 : states_.pixelShader->Program().SamplerMask();
    if (!CanDrawWith(states_, samplerMask))
        return D3DERR_INVALIDCALL;
    if (primitiveCount == 0)
        return D3D_OK;
    return renderer_->Draw(states_, vertexData, primitiveCount + 2, vertexStride) ? D3D_OK : D3DERR_INVALIDCALL;
}

}  // namespace d3d9
