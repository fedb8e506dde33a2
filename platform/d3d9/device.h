// IDirect3DDevice9: checks each call's arguments, keeps the states the program sets and the objects it binds,
// and hands clears, draws and presents to its renderer, which alone holds the GL state and the back buffer.
#pragma once

#include <cstdint>
#include <memory>

#include "com/com_object.h"
#include "d3d9/d3d9_api.h"
#include "d3d9/draw_states.h"
#include "d3d9/renderer.h"

namespace d3d9 {

class Device final : public com::ComObject<IDirect3DDevice9> {
public:
    // The record must already be one this stand-in can honour (presentation.h); the window must be an OpenGL one.
    // Holds a reference to `direct3d`.
    static HRESULT Create(IDirect3D9* direct3d, HWND window, const D3DPRESENT_PARAMETERS& parameters, Device** device);

    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, HANDLE* sharedHandle) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** declaration) override;
    HRESULT CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader) override;

    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                    const RGNDATA* dirtyRegion) override;

    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
    HRESULT SetPixelShaderConstantF(UINT startRegister, const float* data, UINT vector4fCount) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE primitiveType, UINT primitiveCount, const void* vertexData,
                            UINT vertexStride) override;

private:
    friend Renderer* RendererOf(IDirect3DDevice9* device);  // the tests' view (d3d9_testing.h)

    Device(IDirect3D9* direct3d, std::unique_ptr<Renderer> renderer, bool hasDepthStencil);
    ~Device() override;

    IDirect3D9* direct3d_;
    std::unique_ptr<Renderer> renderer_;
    bool hasDepthStencil_;
    DrawStates states_;  // as set last
    bool inScene_ = false;
};

}  // namespace d3d9
