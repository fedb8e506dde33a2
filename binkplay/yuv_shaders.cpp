#include "binkplay/yuv_shaders.h"

#include "binkplay/yuv_shader_sources.h"

YuvShaderSet yuvShaderSet = {};

namespace {

// The layout of QuadVertex: a pre-transformed position, then one texture coordinate.
const D3DVERTEXELEMENT9 QuadVertexElements[] = {
    {0, 0, D3DDECLTYPE_FLOAT4, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITIONT, 0},
    {0, 16, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    D3DDECL_END(),
};

// False only when the compiled shader cannot be made into a shader object.
bool CreatePixelShaderFromSource(IDirect3DDevice9* device, const char* source, UINT length,
                                 IDirect3DPixelShader9** shader) {
    ID3DXBuffer* buffer = nullptr;
    if (FAILED(D3DXCompileShader(source, length, nullptr, nullptr, "main", "ps_2_0", 0, &buffer, nullptr, nullptr)))
        return true;
    const HRESULT created = device->CreatePixelShader(static_cast<const DWORD*>(buffer->GetBufferPointer()), shader);
    buffer->Release();
    return SUCCEEDED(created);
}

}  // namespace

bool CreateYuvShaders(IDirect3DDevice9* device) {
    if (yuvShaderSet.vertexDeclaration == nullptr &&
        FAILED(device->CreateVertexDeclaration(QuadVertexElements, &yuvShaderSet.vertexDeclaration)))
        return false;

    if (yuvShaderSet.opaqueShader == nullptr &&
        !CreatePixelShaderFromSource(device, OpaqueYuvShaderSource, sizeof OpaqueYuvShaderSource,
                                     &yuvShaderSet.opaqueShader)) {
        ReleaseYuvShaders();
        return false;
    }

    if (yuvShaderSet.alphaShader == nullptr &&
        !CreatePixelShaderFromSource(device, AlphaYuvShaderSource, sizeof AlphaYuvShaderSource,
                                     &yuvShaderSet.alphaShader)) {
        ReleaseYuvShaders();
        return false;
    }
    return true;
}

void ReleaseYuvShaders() {
    if (yuvShaderSet.vertexDeclaration != nullptr) {
        yuvShaderSet.vertexDeclaration->Release();
        yuvShaderSet.vertexDeclaration = nullptr;
    }
    if (yuvShaderSet.opaqueShader != nullptr) {
        yuvShaderSet.opaqueShader->Release();
        yuvShaderSet.opaqueShader = nullptr;
    }
    if (yuvShaderSet.alphaShader != nullptr) {
        yuvShaderSet.alphaShader->Release();
        yuvShaderSet.alphaShader = nullptr;
    }
}
