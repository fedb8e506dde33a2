// IDirect3DDevice9 on an OpenGL 3.3 core context of the focus window: the back buffer and its depth-stencil
// buffer are an offscreen framebuffer of the record's size, which Present scales onto the window.
//
// A frame that starts by clearing the whole target and draws only what reads no depth, stencil or target
// alpha is kept as commands instead and drawn once, straight onto the window at the window's size, when it is
// presented: one pass instead of a pass into the back buffer and a second one scaling it over the screen. The
// back buffer then catches up only when something needs its pixels: a frame that draws into it, a texture or
// shader of the kept frame about to change or go, or a test reading it.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "com/com_object.h"
#include "d3d9/compiled_pixel_shader.h"
#include "d3d9/d3d9.h"
#include "d3d9/draw_states.h"
#include "d3d9/frame_commands.h"
#include "d3d9/presentation.h"
#include "d3d9/shader_program.h"

namespace d3d9_standin {

class Device final : public com_standin::ComObject<IDirect3DDevice9> {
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

    // The back buffer as top-down RGBA rows: what was drawn since the last Present, or else what that Present
    // showed; false when the textures it was drawn with have changed since.
    bool ReadBackBuffer(std::vector<uint8_t>& rgba);

    // Told by a texture before its texels change, and by a texture, pixel shader or vertex declaration before
    // it goes, while the context is current: a kept frame that draws with it is drawn first.
    void TextureChanging(const Texture* texture);
    void ObjectGoing(const void* object);

    // Room for `count` words that a texture widens its texels into before it uploads them: one buffer for all
    // the device's textures, which upload one at a time, grown only when a larger one first needs it.
    uint32_t* UploadWords(size_t count);

private:
    Device(IDirect3D9* direct3d, HWND window, SDL_Window* sdlWindow, SDL_GLContext context,
           const D3DPRESENT_PARAMETERS& parameters);
    ~Device() override;
    // Where commands land: the back buffer at its own size, or an area of the window's framebuffer.
    struct Target {
        GLuint framebuffer;
        ScreenRect area;
    };
    enum class FrameState {
        Open,   // nothing since the last Present
        Kept,   // recorded in frame_, to be drawn at Present
        Drawn,  // drawn into the back buffer as it came
    };

    bool CreateBackBuffer();
    void MakeBackBuffer();  // its storage, cleared to black
    Target BackBuffer();
    void ClearOn(const Target& target, const ClearCommand& clear, const D3DRECT* rects);
    void DrawOn(const Target& target, const DrawStates& states, GLenum mode, GLsizei vertexCount,
                const void* vertices, UINT stride);
    void CarryOut(const FrameCommands& commands, const Target& target);
    void ApplyRenderStates(const RenderStates& states);
    void BindSamplers(const DrawStates& states, uint32_t samplerMask);
    // Null only when a fixed-function program, made on first use, cannot be built.
    const ShaderProgram* ProgramFor(const DrawStates& states);
    // From here on this frame is drawn into the back buffer, which first catches up.
    void DrawIntoBackBuffer();
    void CatchUpBackBuffer();
    void PresentKeptFrame();
    void PresentBackBuffer();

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
    std::unique_ptr<ShaderProgram> fixedFunction_[2];  // without, with a stage-0 texture; made on first use
    std::vector<uint32_t> uploadWords_;
    bool backBufferMade_ = false;

    DrawStates states_;  // as set last
    bool inScene_ = false;

    FrameState frameState_ = FrameState::Open;
    FrameCommands frame_;             // the frame being kept
    FrameCommands presented_;         // the last frame that went onto the window alone
    bool backBufferBehind_ = false;   // the back buffer lacks presented_
    bool presentedExact_ = true;      // no texture presented_ draws with has changed since
};

}  // namespace d3d9_standin
