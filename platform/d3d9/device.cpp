// The device's life, its context and its resource factories and state setters.
#include "d3d9/device.h"

#include <cstring>

#include "d3d9/pixel_shader.h"
#include "d3d9/texture.h"
#include "d3d9/vertex_declaration.h"
#include "user32/sdl_window.h"

namespace d3d9_standin {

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

HRESULT Device::Create(IDirect3D9* direct3d, HWND window, const D3DPRESENT_PARAMETERS& parameters,
                       Device** device) {
    SDL_Window* sdlWindow = SdlWindowOf(window);
    if (sdlWindow == nullptr || (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL) == 0)
        return D3DERR_INVALIDCALL;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (context == nullptr)
        return D3DERR_NOTAVAILABLE;
    Device* created = new Device(direct3d, window, sdlWindow, context, parameters);
    if (epoxy_gl_version() < 33 || !created->CreateBackBuffer()) {
        created->Release();
        return D3DERR_NOTAVAILABLE;
    }
    if (created->fullScreen_ && SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        created->fullScreen_ = false;
        created->Release();
        return D3DERR_NOTAVAILABLE;
    }
    if (created->fullScreen_)
        SDL_ShowWindow(sdlWindow);
    SDL_GL_SetSwapInterval(parameters.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    *device = created;
    return D3D_OK;
}

Device::Device(IDirect3D9* direct3d, HWND window, SDL_Window* sdlWindow, SDL_GLContext context,
               const D3DPRESENT_PARAMETERS& parameters)
    : direct3d_(direct3d),
      window_(window),
      sdlWindow_(sdlWindow),
      context_(context),
      width_(parameters.BackBufferWidth),
      height_(parameters.BackBufferHeight),
      hasDepthStencil_(parameters.EnableAutoDepthStencil != FALSE),
      fullScreen_(parameters.Windowed == FALSE) {
    direct3d_->AddRef();
    // Depth testing starts on exactly when the device made its own depth buffer.
    states_.render.zEnable = hasDepthStencil_;
}

Device::~Device() {
    const bool windowAlive = Activate();
    if (windowAlive) {
        fixedFunction_[0].reset();
        fixedFunction_[1].reset();
        glDeleteSamplers(static_cast<GLsizei>(kSamplerCount), samplers_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteRenderbuffers(1, &depthStencilBuffer_);
        glDeleteRenderbuffers(1, &colorBuffer_);
        glDeleteFramebuffers(1, &framebuffer_);
    } else {
        for (std::unique_ptr<ShaderProgram>& program : fixedFunction_)
            if (program != nullptr)
                program->Abandon();
    }
    if (SDL_GL_GetCurrentContext() == context_)
        SDL_GL_MakeCurrent(windowAlive ? sdlWindow_ : nullptr, nullptr);
    SDL_GL_DeleteContext(context_);
    if (windowAlive && fullScreen_)
        SDL_SetWindowFullscreen(sdlWindow_, 0);
    direct3d_->Release();
}

bool Device::Activate() {
    if (SdlWindowOf(window_) != sdlWindow_)
        return false;
    if (SDL_GL_GetCurrentContext() != context_ || SDL_GL_GetCurrentWindow() != sdlWindow_)
        SDL_GL_MakeCurrent(sdlWindow_, context_);
    return true;
}

bool Device::CreateBackBuffer() {
    // Every size up to the largest renderbuffer is complete with these formats (GL 3.3 requires them renderable),
    // so the storage can wait for first use.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (width_ > static_cast<UINT>(largest) || height_ > static_cast<UINT>(largest))
        return false;
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    if (hasDepthStencil_)
        glGenRenderbuffers(1, &depthStencilBuffer_);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenSamplers(static_cast<GLsizei>(kSamplerCount), samplers_);
    return glGetError() == GL_NO_ERROR;
}

void Device::MakeBackBuffer() {
    const auto width = static_cast<GLsizei>(width_);
    const auto height = static_cast<GLsizei>(height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    if (hasDepthStencil_) {
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencilBuffer_);
    }
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

Device::Target Device::BackBuffer() {
    // Made (and cleared) on first use rather than with the device: a device whose frames all go onto the window
    // never takes the back buffer's memory.
    if (!backBufferMade_) {
        MakeBackBuffer();
        backBufferMade_ = true;
    }
    return {framebuffer_, {0, 0, static_cast<int>(width_), static_cast<int>(height_)}};
}

HRESULT Device::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DTexture9** texture, HANDLE* sharedHandle) {
    if (texture == nullptr)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (sharedHandle != nullptr || !Activate())
        return D3DERR_INVALIDCALL;
    *texture = Texture::Create(this, width, height, levels, usage, format, pool);
    return *texture == nullptr ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT Device::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                        IDirect3DVertexDeclaration9** declaration) {
    if (declaration == nullptr)
        return D3DERR_INVALIDCALL;
    *declaration = elements == nullptr ? nullptr : VertexDeclaration::Create(this, elements);
    return *declaration == nullptr ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT Device::CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader) {
    if (shader == nullptr)
        return D3DERR_INVALIDCALL;
    *shader = nullptr;
    if (function == nullptr || !Activate())
        return D3DERR_INVALIDCALL;
    *shader = PixelShader::Create(this, function);
    return *shader == nullptr ? D3DERR_INVALIDCALL : D3D_OK;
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
    case D3DSAMP_ADDRESSW: states.addressW = value; break;
    default: break;  // accepted and without effect, as states that do not apply here are on the platform
    }
    return D3D_OK;
}

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    switch (state) {
    case D3DRS_ZENABLE: states_.render.zEnable = value != 0; break;
    case D3DRS_ZWRITEENABLE: states_.render.zWriteEnable = value != 0; break;
    case D3DRS_CULLMODE: states_.render.cullMode = value; break;
    case D3DRS_ALPHABLENDENABLE: states_.render.alphaBlendEnable = value != 0; break;
    case D3DRS_SRCBLEND: states_.render.sourceBlend = value; break;
    case D3DRS_DESTBLEND: states_.render.destinationBlend = value; break;
    default: break;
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

uint32_t* Device::UploadWords(size_t count) {
    if (uploadWords_.size() < count)
        uploadWords_.resize(count);
    return uploadWords_.data();
}

}  // namespace d3d9_standin
