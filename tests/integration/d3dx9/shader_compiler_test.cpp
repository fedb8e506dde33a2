// The shader compiler's stand-in on the system's own shader texts: what it accepts, what it refuses, and what its
// output tells the device about bindings and plain reads.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "binkplay/yuv_shader_sources.h"
#include "d3d9/compiled_pixel_shader.h"
#include "d3dx9/d3dx9_api.h"

namespace {

using d3d9::CompiledPixelShader;
using d3d9::ParseCompiledPixelShader;

struct Compilation {
    HRESULT result;
    ID3DXBuffer* code;
    ID3DXBuffer* errors;
};

Compilation Compile(const char* text, UINT length, const char* profile = "ps_2_0", const char* entry = "main",
                    const D3DXMACRO* macros = nullptr) {
    Compilation compilation{};
    compilation.result = D3DXCompileShader(text, length, macros, nullptr, entry, profile, 0, &compilation.code,
                                           &compilation.errors, nullptr);
    return compilation;
}

void Release(Compilation& compilation) {
    if (compilation.code != nullptr)
        compilation.code->Release();
    if (compilation.errors != nullptr)
        compilation.errors->Release();
}

CompiledPixelShader Parsed(ID3DXBuffer* code) {
    const auto parsed = ParseCompiledPixelShader(static_cast<const DWORD*>(code->GetBufferPointer()));
    EXPECT_TRUE(parsed.has_value());
    return parsed.value_or(CompiledPixelShader{});
}

TEST(ShaderCompiler, BothFrameShadersCompileWithTheirSamplersConstantAndOneTexcoord) {
    struct Case {
        const char* text;
        UINT length;
        uint32_t samplerMask;
    };
    for (const Case& c : {Case{OpaqueYuvShaderSource, sizeof OpaqueYuvShaderSource, 0b0111},
                          Case{AlphaYuvShaderSource, sizeof AlphaYuvShaderSource, 0b1111}}) {
        Compilation compilation = Compile(c.text, c.length);
        ASSERT_EQ(compilation.result, D3D_OK);
        ASSERT_NE(compilation.code, nullptr);
        EXPECT_EQ(compilation.errors, nullptr);
        const CompiledPixelShader shader = Parsed(compilation.code);
        EXPECT_EQ(shader.samplerMask, c.samplerMask);
        EXPECT_EQ(shader.plainReadMask, c.samplerMask) << "every plane is read plainly, as packing needs";
        EXPECT_EQ(shader.constantRegisterCount, 1u);  // consta in c0
        ASSERT_EQ(shader.inputs.size(), 1u);          // PS_1_x undefined: every sampler reads TEXCOORD0
        EXPECT_EQ(shader.inputs[0].usage, D3DDECLUSAGE_TEXCOORD);
        EXPECT_EQ(shader.inputs[0].usageIndex, 0u);
        EXPECT_EQ(shader.inputs[0].components, 2u);
        // A reference of the caller's own keeps the code after the compiler's is released.
        compilation.code->AddRef();
        Release(compilation);
        EXPECT_EQ(Parsed(compilation.code).samplerMask, c.samplerMask);
        compilation.code->Release();
    }
}

// The compiler lets go of its tables once compiling is over and builds them again for a later compile.
TEST(ShaderCompiler, ACompileLongAfterTheLastStillCompiles) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first" : "after a pause");
        Compilation compilation = Compile(OpaqueYuvShaderSource, sizeof(OpaqueYuvShaderSource));
        EXPECT_EQ(compilation.result, D3D_OK);
        EXPECT_NE(compilation.code, nullptr);
        Release(compilation);
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }
}

TEST(ShaderCompiler, DefiningPs1xSelectsTheFirstMacroSetWithOneTexcoordPerSampler) {
    const D3DXMACRO macros[] = {{"PS_1_x", "1"}, {nullptr, nullptr}};
    Compilation compilation = Compile(OpaqueYuvShaderSource, sizeof OpaqueYuvShaderSource, "ps_2_0", "main", macros);
    ASSERT_EQ(compilation.result, D3D_OK);
    EXPECT_EQ(Parsed(compilation.code).inputs.size(), 3u);
    Release(compilation);
}

TEST(ShaderCompiler, CompilesExactlyTheGivenLength) {
    Compilation withoutNul = Compile(OpaqueYuvShaderSource, sizeof OpaqueYuvShaderSource - 1);
    EXPECT_EQ(withoutNul.result, D3D_OK);
    Release(withoutNul);

    // Cut inside main's body: what follows the length must not be read.
    const UINT cut = static_cast<UINT>(std::strstr(OpaqueYuvShaderSource, "p *= consta") - OpaqueYuvShaderSource);
    Compilation truncated = Compile(OpaqueYuvShaderSource, cut);
    EXPECT_LT(truncated.result, 0);
    EXPECT_EQ(truncated.code, nullptr);
    Release(truncated);
}

TEST(ShaderCompiler, AcceptsPixelProfilesFrom2_0AndRefusesOthers) {
    struct Case {
        const char* profile;
        bool accepted;
    };
    for (const Case& c :
         {Case{"ps_2_0", true}, Case{"ps_2_a", true}, Case{"ps_2_b", true}, Case{"ps_3_0", true}, Case{"ps_1_1", false},
          Case{"ps_1_4", false}, Case{"vs_2_0", false}, Case{"ps_4_0", false}, Case{"", false}}) {
        Compilation compilation = Compile(OpaqueYuvShaderSource, sizeof OpaqueYuvShaderSource, c.profile);
        EXPECT_EQ(compilation.result >= 0, c.accepted) << c.profile;
        EXPECT_EQ(compilation.code != nullptr, c.accepted) << c.profile;
        Release(compilation);
    }
}

TEST(ShaderCompiler, FailuresGiveANegativeResultNoCodeAndErrorText) {
    std::string broken = OpaqueYuvShaderSource;
    broken.erase(broken.find("float4 p;") + 8, 1);
    struct Case {
        const char* what;
        std::string text;
        const char* entry;
    };
    for (const Case& c :
         {Case{"missing semicolon", broken, "main"}, Case{"unknown entry point", OpaqueYuvShaderSource, "PixelMain"},
          Case{"unknown function", "float4 main() : COLOR { return frobnicate(1); }", "main"}}) {
        Compilation compilation = Compile(c.text.c_str(), static_cast<UINT>(c.text.size() + 1), "ps_2_0", c.entry);
        EXPECT_LT(compilation.result, 0) << c.what;
        EXPECT_EQ(compilation.code, nullptr) << c.what;
        ASSERT_NE(compilation.errors, nullptr) << c.what;
        EXPECT_GT(std::strlen(static_cast<const char*>(compilation.errors->GetBufferPointer())), 0u) << c.what;
        Release(compilation);
    }
}

TEST(ShaderCompiler, AFailureWithoutAnErrorBufferStillReportsNoCode) {
    ID3DXBuffer* code = reinterpret_cast<ID3DXBuffer*>(0x1);
    const char text[] = "float4 main() : COLOR { return 1 }";
    EXPECT_LT(D3DXCompileShader(text, sizeof text, nullptr, nullptr, "main", "ps_2_0", 0, &code, nullptr, nullptr), 0);
    EXPECT_EQ(code, nullptr);
}

}  // namespace
