// IDirect3DDevice9 on an OpenGL 3.3 core context of the focus window: the back buffer and its depth-stencil
// buffer are an offscreen framebuffer of the record's size, which Present scales onto the window.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "d3d9/com_object.h"
#include "d3d9/compiled_pixel_shader.h"
#include "d3d9/d3d9.h"
#include "d3d9/shader_program.h"

namespace d3d9_standin {

class PixelShader;
class Texture;
class VertexDeclaration;

struct RenderStates {
    bool zEnable;
    bool zWriteEnable = true;
    DWORD cullMode = D3DCULL_CCW;
    bool alphaBlendEnable = false;
    DWORD sourceBlend = D3DBLEND_ONE;
    DWORD destinationBlend = D3DBLEND_ZERO;
};

struct SamplerStates {
    DWORD magFilter = D3DTEXF_POINT;
    DWORD minFilter = D3DTEXF_POINT;
    DWORD addressU = D3DTADDRESS_WRAP;
    DWORD addressV = D3DTADDRESS_WRAP;
    DWORD addressW = D3DTADDRESS_WRAP;
};

class Device final : public ComObject<IDirect3DDevice9> {
public:
    // The record must already be one this stand-in can honour; the window must be an OpenGL one.
    static HRESULT Create(IDirect3D9* direct3d, HWND window, const D3DPRESENT_PARAMETERS& parameters,
                          Device** device);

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

    // Makes this device's context current; false once its window is gone, when no GL call may be made.
    bool Activate();

    // The back buffer as top-down RGBA rows.
    bool ReadBackBuffer(std::vector<uint8_t>& rgba);

private:
    Device(IDirect3D9* direct3d, HWND window, SDL_Window* sdlWindow, SDL_GLContext context,
           const D3DPRESENT_PARAMETERS& parameters);
    ~Device() override;
    bool CreateBackBuffer();
    void BindBackBuffer();
    void ApplyRenderStates();
    void BindSamplers(uint32_t samplerMask);
    const ShaderProgram& CurrentProgram();

    IDirect3D9* direct3d_;
    HWND window_;
    SDL_Window* sdlWindow_;
    SDL_GLContext context_;
    UINT width_;
    UINT height_;
    bool hasDepthStencil_;
    bool fullScreen_;

    GLuint framebuffer_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depthStencilBuffer_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint samplers_[kSamplerCount] = {};
    std::unique_ptr<ShaderProgram> fixedFunction_[2];  // without, with a stage-0 texture

    RenderStates renderStates_;
    SamplerStates samplerStates_[kSamplerCount];
    Texture* textures_[kSamplerCount] = {};
    PixelShader* pixelShader_ = nullptr;
    VertexDeclaration* declaration_ = nullptr;
    float constants_[kConstantRegisterCount][4] = {};
    bool inScene_ = false;
};

}  // namespace d3d9_standin
