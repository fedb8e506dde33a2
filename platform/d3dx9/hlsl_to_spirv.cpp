#include "d3dx9/hlsl_to_spirv.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <climits>

namespace d3dx9 {

bool CompileHlslPixelShaderToSpirv(std::string_view source, const std::string& preamble, const char* entryPoint,
                                   std::vector<uint32_t>& spirv, std::string& log) {
    if (source.size() > INT_MAX) {
        log = "source too long";
        return false;
    }
    const auto messages =
        static_cast<EShMessages>(EShMsgSpvRules | EShMsgVulkanRules | EShMsgReadHlsl | EShMsgHlslDX9Compatible);
    glslang::TShader shader(EShLangFragment);
    const char* text = source.data();
    const int length = static_cast<int>(source.size());
    shader.setStringsWithLengths(&text, &length, 1);
    shader.setPreamble(preamble.c_str());
    shader.setEntryPoint(entryPoint);
    shader.setSourceEntryPoint(entryPoint);
    // HLSL reaches SPIR-V only under Vulkan rules; the GLSL written from it later drops what is Vulkan's.
    shader.setEnvInput(glslang::EShSourceHlsl, EShLangFragment, glslang::EShClientVulkan, 100);
    shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    // Register numbers (s0, c0) become bindings and offsets; semantics travel as decorations.
    shader.setHlslIoMapping(true);
    shader.setAutoMapBindings(true);
    shader.setAutoMapLocations(true);
    shader.setEnvTargetHlslFunctionality1();

    const bool parsed = shader.parse(GetDefaultResources(), 100, false, messages);
    log = shader.getInfoLog();
    if (!parsed)
        return false;

    glslang::TProgram program;
    program.addShader(&shader);
    if (!program.link(messages) || !program.mapIO()) {
        log += program.getInfoLog();
        return false;
    }

    glslang::SpvOptions options;
    options.disableOptimizer = false;  // HLSL needs the legalisation passes
    spv::SpvBuildLogger logger;
    spirv.clear();
    glslang::GlslangToSpv(*program.getIntermediate(EShLangFragment), spirv, &logger, &options);
    log += logger.getAllMessages();
    return !spirv.empty();
}

}  // namespace d3dx9
