// D3DXCompileShader for pixel shaders: HLSL through glslang to SPIR-V, then SPIRV-Cross to GLSL, packed in
// the form CreatePixelShader reads.
#include <cstring>
#include <string>
#include <string_view>

#include "d3d9/compiled_pixel_shader.h"
#include "d3d9/work_ahead.h"
#include "d3dx9/glslang_tables.h"
#include "d3dx9/d3dx9_api.h"
#include "d3dx9/d3dx_buffer.h"
#include "d3dx9/hlsl_to_spirv.h"
#include "d3dx9/spirv_to_glsl.h"
#include "trace/moments.h"

namespace {

// Pixel profiles that take ps_2_0 code; the 1.x profiles and every vertex profile are refused.
bool IsSupportedProfile(const char* profile) {
    for (const char* supported : {"ps_2_0", "ps_2_a", "ps_2_b", "ps_3_0"})
        if (std::strcmp(profile, supported) == 0)
            return true;
    return false;
}

std::string MacroPreamble(const D3DXMACRO* defines) {
    std::string preamble;
    for (const D3DXMACRO* macro = defines; macro != nullptr && macro->Name != nullptr; ++macro) {
        preamble += "#define ";
        preamble += macro->Name;
        preamble += ' ';
        preamble += macro->Definition == nullptr ? "" : macro->Definition;
        preamble += '\n';
    }
    return preamble;
}

// The length counts the terminating NUL when the caller includes it; the compiler sees text only.
std::string_view SourceText(LPCSTR srcData, UINT srcDataLen) {
    std::string_view text(srcData, srcDataLen);
    while (!text.empty() && text.back() == '\0')
        text.remove_suffix(1);
    return text;
}

// A pixel shader as small as the profile allows: compiling it builds what every compile needs.
void ThrowawayCompile() {
    constexpr std::string_view kSource = "float4 main() : COLOR { return float4(0, 0, 0, 1); }";
    std::vector<uint32_t> spirv;
    std::string log;
    d3d9::CompiledPixelShader compiled;
    if (d3dx9::CompileHlslPixelShaderToSpirv(kSource, "", "main", spirv, log))
        d3dx9::TranslatePixelShaderToGlsl(std::move(spirv), compiled, log);
}

void BuildTablesAhead() { d3dx9::BuildTablesAhead(&ThrowawayCompile); }

// The compiler's tables are built ahead for a program that makes a device, which compiles right after.
const bool buildsAheadForDevices = (d3d9::WhenADeviceIsFirstAskedFor(&BuildTablesAhead), true);

}  // namespace

extern "C" HRESULT WINAPI D3DXCompileShader(LPCSTR srcData, UINT srcDataLen, const D3DXMACRO* defines, LPD3DXINCLUDE,
                                            LPCSTR functionName, LPCSTR profile, DWORD, LPD3DXBUFFER* shader,
                                            LPD3DXBUFFER* errorMsgs, LPD3DXCONSTANTTABLE* constantTable) {
    if (shader != nullptr)
        *shader = nullptr;
    if (errorMsgs != nullptr)
        *errorMsgs = nullptr;
    if (constantTable != nullptr)
        *constantTable = nullptr;
    if (srcData == nullptr || functionName == nullptr || profile == nullptr)
        return D3DERR_INVALIDCALL;
    if (!IsSupportedProfile(profile)) {
        if (errorMsgs != nullptr)
            *errorMsgs = d3dx9::CreateTextBuffer(std::string("unsupported profile ") + profile + "\n");
        return D3DERR_INVALIDCALL;
    }

    const d3dx9::GlslangForOneCompile glslang;
    trace::Passed("D3DX: glslang ready");
    std::string log;
    std::vector<uint32_t> spirv;
    d3d9::CompiledPixelShader compiled;
    const bool toSpirv = d3dx9::CompileHlslPixelShaderToSpirv(SourceText(srcData, srcDataLen), MacroPreamble(defines),
                                                              functionName, spirv, log);
    trace::Passed("D3DX: HLSL to SPIR-V");
    if (!toSpirv || !d3dx9::TranslatePixelShaderToGlsl(std::move(spirv), compiled, log)) {
        if (errorMsgs != nullptr)
            *errorMsgs = d3dx9::CreateTextBuffer(log);
        return E_FAIL;
    }
    trace::Passed("D3DX: SPIR-V to GLSL");
    if (shader != nullptr) {
        const std::vector<DWORD> code = d3d9::SerializeCompiledPixelShader(compiled);
        *shader = d3dx9::CreateBuffer(code.data(), code.size() * sizeof(DWORD));
    }
    return D3D_OK;
}
