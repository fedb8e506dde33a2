// A linked GL program for one pixel shader: its GLSL fragment stage, with the sampler reads the compiler left to the
// device defined after it as a packing plan has them (packed_planes.h), and a vertex stage made to feed it from
// pre-transformed vertices, following Direct3D 9's rule that pixel centres lie on integer coordinates.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "d3d9/compiled_pixel_shader.h"
#include "d3d9/draw_states.h"
#include "d3d9/packed_planes.h"

namespace d3d9 {

class ShaderProgram {
public:
    // Needs the context current; null with the GL's log when compiling or linking fails.
    static std::unique_ptr<ShaderProgram> Build(const CompiledPixelShader& shader, std::string& log,
                                                const PackingPlan& plan = PackingPlan::Unpacked());
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint Name() const { return program_; }
    uint32_t SamplerMask() const { return samplerMask_; }
    const CompiledPixelShader& Source() const { return source_; }
    // The sampler units whose reads may come from a packed texture (packed_planes.h).
    uint32_t PackableSamplers() const { return source_.plainReadMask; }

    // Makes the program current with the constant registers and the target's size in pixels, the unit of
    // pre-transformed positions.
    void Use(const float (&constants)[kConstantRegisterCount][4], int targetWidth, int targetHeight) const;

private:
    ShaderProgram(GLuint program, const CompiledPixelShader& shader);

    GLuint program_;
    GLint constantsLocation_;
    GLint targetSizeLocation_;
    uint32_t constantCount_;
    uint32_t samplerMask_;
    CompiledPixelShader source_;
};

}  // namespace d3d9
