// A linked GL program for one pixel shader: its GLSL fragment stage and a vertex stage made to feed it
// from pre-transformed vertices, following Direct3D 9's rule that pixel centres lie on integer coordinates.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "d3d9/compiled_pixel_shader.h"

namespace d3d9_standin {

inline constexpr uint32_t kConstantRegisterCount = 224;

class ShaderProgram {
public:
    // Needs the device's context current; null with the GL log when compiling or linking fails.
    static std::unique_ptr<ShaderProgram> Build(const CompiledPixelShader& shader, std::string& log);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    uint32_t SamplerMask() const { return samplerMask_; }

    // For a program whose context is already gone: its destruction then makes no GL call.
    void Abandon() { program_ = 0; }

    // Makes the program current with the constant registers, the render target's size in pixels (the unit of
    // pre-transformed positions) and the viewport's, which the target is drawn scaled to.
    void Use(const float (&constants)[kConstantRegisterCount][4], UINT targetWidth, UINT targetHeight,
             int viewportWidth, int viewportHeight) const;

private:
    ShaderProgram(GLuint program, const CompiledPixelShader& shader);

    GLuint program_;
    GLint constantsLocation_;
    GLint targetSizeLocation_;
    GLint viewportSizeLocation_;
    uint32_t constantCount_;
    uint32_t samplerMask_;
};

}  // namespace d3d9_standin
