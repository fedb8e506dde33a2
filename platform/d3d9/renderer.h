// The one GL renderer behind a device, which alone makes GL calls: an OpenGL 3.3 core context on the device's
// window, the back buffer every clear and draw goes into (a framebuffer of the presentation record's size), and
// presenting, which hands the back buffer to the window's screen (screen/screen.h), scaled smoothly.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "d3d9/d3d9_api.h"
#include "d3d9/draw_states.h"
#include "d3d9/packed_reads.h"
#include "d3d9/shader_program.h"
#include "screen/screen.h"

namespace d3d9 {

class Renderer {
public:
    // Null when the window is not an OpenGL one, no 3.3 core context can be made on it, the back buffer is larger
    // than the GL allows, or full screen is refused.
    static std::unique_ptr<Renderer> Create(HWND window, UINT width, UINT height, bool fullScreen, bool waitForVsync);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Makes the context current; false once the window is gone, when no GL call may be made.
    bool Activate();

    // A texture of four-byte texels (0, 0, 0, a), as an A8 texel samples; 0 when none can be made.
    GLuint MakeAlphaTexture(UINT width, UINT height);
    void DeleteTexture(GLuint texture);
    // Null when the GL does not take the shader.
    std::unique_ptr<ShaderProgram> BuildProgram(const CompiledPixelShader& shader);
    void DeleteProgram(GLuint program);

    // These are false once the window is gone.
    bool Clear(D3DCOLOR color);
    // A triangle strip of `vertexCount` pre-transformed vertices with states CanDrawWith accepts, textures
    // uploaded first where they changed.
    bool Draw(const DrawStates& states, const void* vertices, UINT vertexCount, UINT stride);
    bool Present();
    // The back buffer as top-down RGBA rows.
    bool ReadBackBuffer(std::vector<uint8_t>& rgba);
    // Whether the last draw read planes packed together (packed_planes.h).
    bool LastDrawReadPackedPlanes() const { return lastDrawPacked_; }
    // Whether the last Present went to the window's own pixels.
    bool PresentsOnWindowPixels() const {
        return screen_ != nullptr && screen_->route() == screen::Route::WindowPixels;
    }
    // For tests: presents from now on by `route`, or by the one chosen for this GL when none; false where the window
    // cannot have the route.
    bool PresentThrough(std::optional<screen::Route> route);

private:
    Renderer(HWND window, SDL_Window* sdlWindow, SDL_GLContext context, UINT width, UINT height, bool fullScreen);
    bool MakeBackBuffer();
    void ClearBackBuffer(D3DCOLOR color);
    // The program the draw runs, with its textures bound: reading packed planes where it can.
    const ShaderProgram& BindProgramTextures(const DrawStates& states);
    void BindTexture(unsigned unit, GLuint texture, const SamplerStates& sampling);
    GLuint UploadedTexture(Texture* texture);

    HWND window_;
    SDL_Window* sdlWindow_;
    SDL_GLContext context_;
    int width_;
    int height_;
    bool fullScreen_;

    GLuint framebuffer_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint samplers_[kSamplerCount] = {};
    // Room for the widened texels of one texture at a time, grown only when a larger one first uploads.
    std::vector<uint32_t> uploadWords_;
    PackedReads packed_;
    bool lastDrawPacked_ = false;
    std::unique_ptr<screen::Screen> screen_;  // opened at the first Present
};

}  // namespace d3d9
