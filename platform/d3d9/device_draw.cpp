// Drawing pre-transformed vertices from the caller's memory with the device's states.
#include "d3d9/device.h"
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

void Device::ApplyRenderStates() {
    if (renderStates_.zEnable) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(renderStates_.zWriteEnable ? GL_TRUE : GL_FALSE);
    // Rows run the other way in GL, so a triangle Direct3D sees clockwise is counter-clockwise here.
    glFrontFace(GL_CCW);
    if (renderStates_.cullMode == D3DCULL_CW || renderStates_.cullMode == D3DCULL_CCW) {
        glEnable(GL_CULL_FACE);
        glCullFace(renderStates_.cullMode == D3DCULL_CW ? GL_FRONT : GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    if (renderStates_.alphaBlendEnable) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(BlendFactor(renderStates_.sourceBlend), BlendFactor(renderStates_.destinationBlend));
    } else {
        glDisable(GL_BLEND);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

void Device::BindSamplers(uint32_t samplerMask) {
    for (unsigned unit = 0; unit < kSamplerCount; ++unit) {
        if ((samplerMask & (1u << unit)) == 0)
            continue;
        glActiveTexture(GL_TEXTURE0 + unit);
        if (textures_[unit] != nullptr)
            textures_[unit]->BindForDrawing();
        else
            glBindTexture(GL_TEXTURE_2D, 0);
        const SamplerStates& states = samplerStates_[unit];
        const GLuint sampler = samplers_[unit];
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, Filter(states.magFilter));
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, Filter(states.minFilter));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, Addressing(states.addressU));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, Addressing(states.addressV));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, Addressing(states.addressW));
        glBindSampler(unit, sampler);
    }
    glActiveTexture(GL_TEXTURE0);
}

const ShaderProgram& Device::CurrentProgram() {
    if (pixelShader_ != nullptr)
        return pixelShader_->Program();
    return *fixedFunction_[textures_[0] != nullptr ? 1 : 0];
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
    if (!inScene_ || declaration_ == nullptr || vertexData == nullptr || vertexStride == 0 || !Activate())
        return D3DERR_INVALIDCALL;
    if (primitiveCount == 0)
        return D3D_OK;

    BindBackBuffer();
    const ShaderProgram& program = CurrentProgram();
    BindSamplers(program.SamplerMask());
    ApplyRenderStates();
    program.Use(constants_, width_, height_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount) * vertexStride, vertexData, GL_STREAM_DRAW);
    declaration_->BindAttributes(vertexStride);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertexCount));
    return D3D_OK;
}

}  // namespace d3d9_standin
