// IDirect3DPixelShader9: the renderer's GL program for the shader compiler's output.
#pragma once

#include <memory>

#include "com/com_object.h"
#include "d3d9/renderer.h"
#include "d3d9/shader_program.h"

namespace d3d9 {

class PixelShader final : public com::ComObject<IDirect3DPixelShader9> {
public:
    // Null when the words are not the compiler's output or the GL does not take the program. Holds a reference to
    // `device`, whose renderer it is made on.
    static PixelShader* Create(IDirect3DDevice9* device, Renderer& renderer, const DWORD* function);

    const ShaderProgram& Program() const { return *program_; }

private:
    PixelShader(IDirect3DDevice9* device, Renderer& renderer, std::unique_ptr<ShaderProgram> program);
    ~PixelShader() override;

    IDirect3DDevice9* device_;
    Renderer& renderer_;
    std::unique_ptr<ShaderProgram> program_;
};

}  // namespace d3d9
