// Drawing pre-transformed vertices from the caller's memory with the device's states.
#include <string>

#include "d3d9/device.h"
#include "d3d9/fixed_function.h"
#include "d3d9/pixel_shader.h"
#include "d3d9/texture.h"
#include "d3d9/vertex_declaration.h"

namespace d3d9_standin {

namespace {

GLenum BlendFactor(DWORD blend) {
    switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
    }
}

GLint Filter(DWORD filter) { return filter == D3DTEXF_POINT || filter == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR; }

GLint Addressing(DWORD address) {
    switch (address) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

}  // namespace

void Device::ApplyRenderStates(const RenderStates& states) {
    if (states.zEnable) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(states.zWriteEnable ? GL_TRUE : GL_FALSE);
    // Rows run the other way in GL, so a triangle Direct3D sees clockwise is counter-clockwise here.
    glFrontFace(GL_CCW);
    if (states.cullMode == D3DCULL_CW || states.cullMode == D3DCULL_CCW) {
        glEnable(GL_CULL_FACE);
        glCullFace(states.cullMode == D3DCULL_CW ? GL_FRONT : GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    if (states.alphaBlendEnable) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(BlendFactor(states.sourceBlend), BlendFactor(states.destinationBlend));
    } else {
        glDisable(GL_BLEND);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

void Device::BindSamplers(const DrawStates& states, uint32_t samplerMask) {
    for (unsigned unit = 0; unit < kSamplerCount; ++unit) {
        if ((samplerMask & (1u << unit)) == 0)
            continue;
        glActiveTexture(GL_TEXTURE0 + unit);
        if (states.textures[unit] != nullptr)
            states.textures[unit]->BindForDrawing();
        else
            glBindTexture(GL_TEXTURE_2D, 0);
        const SamplerStates& sampling = states.samplers[unit];
        const GLuint sampler = samplers_[unit];
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, Filter(sampling.magFilter));
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, Filter(sampling.minFilter));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, Addressing(sampling.addressU));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, Addressing(sampling.addressV));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, Addressing(sampling.addressW));
        glBindSampler(unit, sampler);
    }
    glActiveTexture(GL_TEXTURE0);
}

const ShaderProgram* Device::ProgramFor(const DrawStates& states) {
    if (states.pixelShader != nullptr)
        return &states.pixelShader->Program();
    // Made when first needed: programs that draw with pixel shaders only never pay for compiling them.
    const bool textured = states.textures[0] != nullptr;
    std::unique_ptr<ShaderProgram>& program = fixedFunction_[textured ? 1 : 0];
    if (program == nullptr) {
        std::string log;
        program = ShaderProgram::Build(FixedFunctionShader(textured), log);
    }
    return program.get();
}

void Device::DrawOn(const Target& target, const DrawStates& states, GLenum mode, GLsizei vertexCount,
                    const void* vertices, UINT stride) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(target.area.x, target.area.y, target.area.width, target.area.height);
    const ShaderProgram* program = ProgramFor(states);
    if (program == nullptr)
        return;
    BindSamplers(states, program->SamplerMask());
    ApplyRenderStates(states.render);
    // Vertices are in back-buffer pixels whatever the target's size: the viewport scales them.
    program->Use(states.constants, width_, height_, target.area.width, target.area.height);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount) * stride, vertices, GL_STREAM_DRAW);
    states.declaration->BindAttributes(stride);
    glDrawArrays(mode, 0, vertexCount);
}

HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE primitiveType, UINT primitiveCount, const void* vertexData,
                                UINT vertexStride) {
    GLenum mode = GL_TRIANGLES;
    UINT vertexCount = 0;
    switch (primitiveType) {
    case D3DPT_TRIANGLELIST:
        mode = GL_TRIANGLES;
        vertexCount = primitiveCount * 3;
        break;
    case D3DPT_TRIANGLESTRIP:
        mode = GL_TRIANGLE_STRIP;
        vertexCount = primitiveCount + 2;
        break;
    default: return D3DERR_INVALIDCALL;
    }
    if (!inScene_ || states_.declaration == nullptr || vertexData == nullptr || vertexStride == 0 || !Activate())
        return D3DERR_INVALIDCALL;
    if (primitiveCount == 0)
        return D3D_OK;

    const auto count = static_cast<GLsizei>(vertexCount);
    if (frameState_ == FrameState::Kept && ReadsOnlyTargetColour(states_.render)) {
        frame_.RecordDraw(states_, mode, count, vertexData, vertexStride);
        return D3D_OK;
    }
    DrawIntoBackBuffer();
    DrawOn(BackBuffer(), states_, mode, count, vertexData, vertexStride);
    return D3D_OK;
}

}  // namespace d3d9_standin
