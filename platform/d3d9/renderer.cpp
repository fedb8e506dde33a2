#include "d3d9/renderer.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "d3d9/packed_planes.h"
#include "d3d9/pixel_shader.h"
#include "d3d9/plane_textures.h"
#include "d3d9/software_renderer.h"
#include "d3d9/texture.h"
#include "d3d9/vertex_declaration.h"
#include "d3d9/vertex_layout.h"
#include "trace/moments.h"
#include "user32/sdl_window.h"

namespace d3d9 {

namespace {

std::string_view RendererName() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

float Channel(D3DCOLOR color, int shift) { return static_cast<float>((color >> shift) & 0xFFu) / 255.0f; }

GLenum BlendFactor(DWORD blend) {
    switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    default: return GL_ONE;
    }
}

GLint Filter(DWORD filter) { return filter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST; }

// Points the attributes at the bound vertex buffer; absent elements read Direct3D's defaults.
void BindAttributes(const VertexDeclaration& declaration, UINT stride) {
    for (GLuint location = 0; location < kAttributeCount; ++location)
        glDisableVertexAttribArray(location);
    glVertexAttrib4f(AttributeLocation(D3DDECLUSAGE_COLOR, 0), 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(AttributeLocation(D3DDECLUSAGE_COLOR, 1), 0.0f, 0.0f, 0.0f, 0.0f);
    for (uint32_t set = 0; set < kTexcoordSets; ++set)
        glVertexAttrib4f(AttributeLocation(D3DDECLUSAGE_TEXCOORD, static_cast<BYTE>(set)), 0.0f, 0.0f, 0.0f, 1.0f);
    for (const D3DVERTEXELEMENT9& element : declaration.Elements()) {
        const auto location = static_cast<GLuint>(AttributeLocation(element.Usage, element.UsageIndex));
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, element.Type - D3DDECLTYPE_FLOAT1 + 1, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(element.Offset)));
    }
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(HWND window, UINT width, UINT height, bool fullScreen, bool waitForVsync) {
    SDL_Window* sdlWindow = user32::SdlWindowOf(window);
    if (sdlWindow == nullptr || (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL) == 0)
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    trace::Passed("Direct3D: GL context made");
    if (context == nullptr)
        return nullptr;
    std::unique_ptr<Renderer> renderer(new Renderer(window, sdlWindow, context, width, height, false));
    if (epoxy_gl_version() < 33 || !renderer->MakeBackBuffer())
        return nullptr;
    trace::Passed("Direct3D: back buffer made");
    if (fullScreen) {
        if (SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            return nullptr;
        renderer->fullScreen_ = true;
        SDL_ShowWindow(sdlWindow);
    }
    SDL_GL_SetSwapInterval(waitForVsync ? 1 : 0);
    return renderer;
}

Renderer::Renderer(HWND window, SDL_Window* sdlWindow, SDL_GLContext context, UINT width, UINT height, bool fullScreen)
    : window_(window),
      sdlWindow_(sdlWindow),
      context_(context),
      width_(static_cast<int>(width)),
      height_(static_cast<int>(height)),
      fullScreen_(fullScreen) {}

Renderer::~Renderer() {
    screen_.reset();
    const bool windowAlive = Activate();
    if (windowAlive) {
        packed_.DeleteAll();
        glDeleteSamplers(static_cast<GLsizei>(kSamplerCount), samplers_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteRenderbuffers(1, &colorBuffer_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    if (SDL_GL_GetCurrentContext() == context_)
        SDL_GL_MakeCurrent(windowAlive ? sdlWindow_ : nullptr, nullptr);
    SDL_GL_DeleteContext(context_);
    if (windowAlive && fullScreen_)
        SDL_SetWindowFullscreen(sdlWindow_, 0);
}

bool Renderer::Activate() {
    if (user32::SdlWindowOf(window_) != sdlWindow_)
        return false;
    if (SDL_GL_GetCurrentContext() != context_ || SDL_GL_GetCurrentWindow() != sdlWindow_)
        SDL_GL_MakeCurrent(sdlWindow_, context_);
    return true;
}

bool Renderer::MakeBackBuffer() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (width_ > largest || height_ > largest)
        return false;
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenSamplers(static_cast<GLsizei>(kSamplerCount), samplers_);
    ClearBackBuffer(0xFF000000u);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
}

GLuint Renderer::MakeAlphaTexture(UINT width, UINT height) {
    if (!Activate())
        return 0;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width > static_cast<UINT>(largest) || height > static_cast<UINT>(largest))
        return 0;
    return MakePlanesTexture(width, height);
}

void Renderer::DeleteTexture(GLuint texture) {
    if (!Activate())
        return;
    packed_.ForgetTexture(texture);
    glDeleteTextures(1, &texture);
}

std::unique_ptr<ShaderProgram> Renderer::BuildProgram(const CompiledPixelShader& shader) {
    if (!Activate())
        return nullptr;
    std::string log;
    std::unique_ptr<ShaderProgram> program = ShaderProgram::Build(shader, log);
    if (program == nullptr)
        std::fprintf(stderr, "d3d9: pixel shader rejected by GL:\n%s\n", log.c_str());
    return program;
}

void Renderer::DeleteProgram(GLuint program) {
    if (!Activate())
        return;
    packed_.ForgetProgram(program);
    glDeleteProgram(program);
}

bool Renderer::Clear(D3DCOLOR color) {
    if (!Activate())
        return false;
    ClearBackBuffer(color);
    return true;
}

void Renderer::ClearBackBuffer(D3DCOLOR color) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(Channel(color, 16), Channel(color, 8), Channel(color, 0), Channel(color, 24));
    glClear(GL_COLOR_BUFFER_BIT);
}

GLuint Renderer::UploadedTexture(Texture* texture) {
    AlphaTexels image{};
    if (texture->TexelsToUpload(image))
        UploadPlanes(texture->Name(), &image, 1, uploadWords_);
    return texture->Name();
}

void Renderer::BindTexture(unsigned unit, GLuint texture, const SamplerStates& sampling) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glSamplerParameteri(samplers_[unit], GL_TEXTURE_MAG_FILTER, Filter(sampling.magFilter));
    glSamplerParameteri(samplers_[unit], GL_TEXTURE_MIN_FILTER, Filter(sampling.minFilter));
    glSamplerParameteri(samplers_[unit], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplers_[unit], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindSampler(unit, samplers_[unit]);
}

const ShaderProgram& Renderer::BindProgramTextures(const DrawStates& states) {
    const ShaderProgram& base = states.pixelShader->Program();
    const uint32_t mask = base.SamplerMask();
    PlaneSampling sampling[kSamplerCount] = {};
    for (unsigned unit = 0; unit < kSamplerCount; ++unit)
        if ((mask & (1u << unit)) != 0 && states.textures[unit] != nullptr) {
            const AlphaTexels texels = states.textures[unit]->Texels();
            sampling[unit] = {states.textures[unit]->Name(), texels.width, texels.height,
                              states.samplers[unit].magFilter, states.samplers[unit].minFilter};
        }
    const PackingPlan plan = PlanPacking(sampling, base.PackableSamplers());
    const ShaderProgram* packedProgram = plan.Packs() ? packed_.Program(base, plan) : nullptr;
    for (unsigned unit = 0; unit < kSamplerCount; ++unit) {
        if ((mask & (1u << unit)) == 0)
            continue;
        // Uploads bind on the active unit, so the unit is made active first.
        glActiveTexture(GL_TEXTURE0 + unit);
        Texture* texture = states.textures[unit];
        const int lead = packedProgram != nullptr ? plan.lead[unit] : -1;
        if (lead < 0) {
            BindTexture(unit, texture == nullptr ? 0 : UploadedTexture(texture), states.samplers[unit]);
        } else if (lead == static_cast<int>(unit)) {
            Texture* members[kPlanesPerTexture] = {};
            int count = 0;
            for (unsigned member = unit; member < kSamplerCount; ++member)
                if (plan.lead[member] == lead) {
                    members[plan.place[member]] = states.textures[member];
                    ++count;
                }
            BindTexture(unit, packed_.TextureOf(members, count, uploadWords_), states.samplers[unit]);
        }
        // The other members of a group are read from their lead's unit.
    }
    glActiveTexture(GL_TEXTURE0);
    lastDrawPacked_ = packedProgram != nullptr;
    return lastDrawPacked_ ? *packedProgram : base;
}

bool Renderer::Draw(const DrawStates& states, const void* vertices, UINT vertexCount, UINT stride) {
    if (!Activate())
        return false;
    const ShaderProgram& program = BindProgramTextures(states);
    trace::PassedFirst("Direct3D: first draw's program and textures (uploaded)");
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (states.render.alphaBlendEnable) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(BlendFactor(states.render.sourceBlend), BlendFactor(states.render.destinationBlend));
    } else {
        glDisable(GL_BLEND);
    }
    program.Use(states.constants, width_, height_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount) * stride, vertices, GL_STREAM_DRAW);
    BindAttributes(*states.declaration, stride);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertexCount));
    trace::PassedFirst("Direct3D: first draw issued");
    return true;
}

bool Renderer::Present() {
    if (!Activate())
        return false;
    if (screen_ == nullptr) {
        const screen::Drawer drawer =
            IsSoftwareRenderer(RendererName()) ? screen::Drawer::SoftwareGl : screen::Drawer::GraphicsProcessor;
        screen_ = screen::Screen::Open(sdlWindow_, drawer, screen::Filter::Bilinear);
    }
    if (screen_ == nullptr)
        return false;
    trace::PassedFirst("Direct3D: first present's screen open");
    screen_->ShowGlFramebuffer(framebuffer_, width_, height_);
    trace::PassedFirst("Direct3D: first present shown");
    return true;
}

bool Renderer::PresentThrough(std::optional<screen::Route> route) {
    screen_.reset();
    if (!route.has_value())
        return true;
    if (!Activate())
        return false;
    screen_ = screen::Screen::OpenRoute(sdlWindow_, *route, screen::Filter::Bilinear);
    return screen_ != nullptr;
}

bool Renderer::ReadBackBuffer(std::vector<uint8_t>& rgba) {
    if (!Activate())
        return false;
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (int row = 0; row < height_; ++row)
        std::copy_n(&bottomUp[static_cast<size_t>(height_ - 1 - row) * rowBytes], rowBytes,
                    &rgba[static_cast<size_t>(row) * rowBytes]);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace d3d9
