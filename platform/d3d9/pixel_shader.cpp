#include "d3d9/pixel_shader.h"

#include <cstdio>

#include "d3d9/device.h"

namespace d3d9_standin {

PixelShader* PixelShader::Create(Device* device, const DWORD* function) {
    const std::optional<CompiledPixelShader> compiled = ParseCompiledPixelShader(function);
    if (!compiled)
        return nullptr;
    std::string log;
    std::unique_ptr<ShaderProgram> program = ShaderProgram::Build(*compiled, log);
    if (program == nullptr) {
        std::fprintf(stderr, "d3d9: pixel shader rejected by GL:\n%s\n", log.c_str());
        return nullptr;
    }
    return new PixelShader(device, std::move(program));
}

PixelShader::PixelShader(Device* device, std::unique_ptr<ShaderProgram> program)
    : device_(device), program_(std::move(program)) {
    device_->AddRef();
}

PixelShader::~PixelShader() {
    device_->ObjectGoing(this);
    if (!device_->Activate())
        program_->Abandon();
    program_.reset();
    device_->Release();
}

}  // namespace d3d9_standin
