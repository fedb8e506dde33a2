#include "d3d9/fixed_function.h"

namespace d3d9_standin {

CompiledPixelShader FixedFunctionShader(bool stageZeroTextured) {
    CompiledPixelShader shader;
    shader.inputs.push_back({D3DDECLUSAGE_COLOR, 0, 4});
    if (!stageZeroTextured) {
        shader.glsl =
            "#version 330\n"
            "in vec4 fw_in_COLOR0;\n"
            "layout(location = 0) out vec4 fw_color;\n"
            "void main() { fw_color = fw_in_COLOR0; }\n";
        return shader;
    }
    shader.inputs.push_back({D3DDECLUSAGE_TEXCOORD, 0, 2});
    shader.samplerMask = 1;
    shader.glsl =
        "#version 330\n"
        "uniform sampler2D fw_s0;\n"
        "in vec4 fw_in_COLOR0;\n"
        "in vec2 fw_in_TEXCOORD0;\n"
        "layout(location = 0) out vec4 fw_color;\n"
        "void main() {\n"
        "    vec4 texel = texture(fw_s0, fw_in_TEXCOORD0);\n"
        "    fw_color = vec4(texel.rgb * fw_in_COLOR0.rgb, texel.a);\n"
        "}\n";
    return shader;
}

}  // namespace d3d9_standin
