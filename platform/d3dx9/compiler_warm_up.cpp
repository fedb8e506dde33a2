#include "d3dx9/compiler_warm_up.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "d3d9/compiled_pixel_shader.h"
#include "d3dx9/hlsl_to_spirv.h"
#include "d3dx9/spirv_to_glsl.h"

namespace d3dx9_standin {

namespace {

// Reads a texture through a constant, as the programs' shaders do, so that the same built-ins get ready.
constexpr char kWarmUpShader[] =
    "sampler s0 : register(s0);\n"
    "float4 c0 : register(c0);\n"
    "float4 main(float2 uv : TEXCOORD0) : COLOR { return tex2D(s0, uv).a * c0; }\n";

void CompileThrowaway() {
    std::vector<uint32_t> spirv;
    std::string log;
    d3d9_standin::CompiledPixelShader compiled;
    if (CompileHlslPixelShaderToSpirv(kWarmUpShader, "", "main", spirv, log))
        TranslatePixelShaderToGlsl(std::move(spirv), compiled, log);
}

// Joined when the process ends, so that no compile outlives the library's own state.
struct WarmUp {
    std::thread thread{CompileThrowaway};
    std::once_flag awaited;
    ~WarmUp() { AwaitCompilerWarmUp(); }
};

WarmUp warmUp;

}  // namespace

void AwaitCompilerWarmUp() {
    std::call_once(warmUp.awaited, [] {
        if (warmUp.thread.joinable())
            warmUp.thread.join();
    });
}

}  // namespace d3dx9_standin
