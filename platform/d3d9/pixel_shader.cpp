#include "d3d9/pixel_shader.h"

namespace d3d9 {

PixelShader* PixelShader::Create(IDirect3DDevice9* device, Renderer& renderer, const DWORD* function) {
    const std::optional<CompiledPixelShader> compiled = ParseCompiledPixelShader(function);
    if (!compiled)
        return nullptr;
    std::unique_ptr<ShaderProgram> program = renderer.BuildProgram(*compiled);
    return program == nullptr ? nullptr : new PixelShader(device, renderer, std::move(program));
}

PixelShader::PixelShader(IDirect3DDevice9* device, Renderer& renderer, std::unique_ptr<ShaderProgram> program)
    : device_(device), renderer_(renderer), program_(std::move(program)) {
    device_->AddRef();
}

PixelShader::~PixelShader() {
    renderer_.DeleteProgram(program_->Name());
    device_->Release();
}

}  // namespace d3d9
