// IDirect3DPixelShader9: a linked GL program made from the compiler's output.
#pragma once

#include <memory>

#include "com/com_object.h"
#include "d3d9/shader_program.h"

namespace d3d9_standin {

class Device;

class PixelShader final : public com_standin::ComObject<IDirect3DPixelShader9> {
public:
    // Null when the words are not the compiler's output or the GL program cannot be built.
    static PixelShader* Create(Device* device, const DWORD* function);

    const ShaderProgram& Program() const { return *program_; }

private:
    PixelShader(Device* device, std::unique_ptr<ShaderProgram> program);
    ~PixelShader() override;

    Device* device_;
    std::unique_ptr<ShaderProgram> program_;
};

}  // namespace d3d9_standin
