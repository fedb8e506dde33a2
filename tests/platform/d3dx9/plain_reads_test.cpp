// Which samplers the compiler tells the device it reads plainly, with nothing but a coordinate and perhaps a bias, so
// that their reads may come from a texture that holds several planes: told from the SPIR-V, whatever the GLSL says.
#include <gtest/gtest.h>

#include <string>

#include "d3d9/compiled_pixel_shader.h"
#include "d3dx9/d3dx9_api.h"

namespace {

// A shader of samplers s0, s1 and s10 whose output is `sum`, in terms of the texture coordinate t.
std::string Shader(const std::string& sum) {
    return "sampler a : register(s0); sampler b : register(s1); sampler k : register(s10);"
           "float4 main(float2 t : TEXCOORD0) : COLOR { return " +
           sum + "; }";
}

struct Compiled {
    uint32_t samplerMask = 0;
    uint32_t plainReadMask = 0;
};

Compiled Compile(const std::string& text) {
    ID3DXBuffer* code = nullptr;
    EXPECT_EQ(D3DXCompileShader(text.c_str(), static_cast<UINT>(text.size()), nullptr, nullptr, "main", "ps_2_0", 0,
                                &code, nullptr, nullptr),
              D3D_OK)
        << text;
    if (code == nullptr)
        return {};
    const auto shader = d3d9::ParseCompiledPixelShader(static_cast<const DWORD*>(code->GetBufferPointer()));
    code->Release();
    EXPECT_TRUE(shader.has_value());
    return shader ? Compiled{shader->samplerMask, shader->plainReadMask} : Compiled{};
}

TEST(PlainReads, OnlySamplersReadWithACoordinateAndPerhapsABiasAreReadPlainly) {
    struct Case {
        const char* name;
        std::string sum;
        uint32_t plain;
    };
    const Case cases[] = {
        {"reads with and without a bias", "tex2D(a, t) + tex2Dbias(b, float4(t, 0, 1)) + tex2D(k, t)", 0b10000000011},
        {"two reads of one sampler", "tex2D(a, t) + tex2D(a, t * 2)", 0b1},
        {"a read at a level", "tex2Dlod(a, float4(t, 0, 0)) + tex2D(b, t)", 0b10},
        {"a projected read", "tex2D(a, t) + tex2Dproj(b, float4(t, 0, 2))", 0b01},
        {"a read with gradients", "tex2Dgrad(a, t, ddx(t), ddy(t)) + tex2D(b, t)", 0b10},
        {"read plainly and at a level", "tex2D(a, t) + tex2Dlod(a, float4(t, 0, 1)) + tex2D(b, t)", 0b10},
        {"s10 read otherwise leaves s1 plain", "tex2D(b, t) + tex2Dlod(k, float4(t, 0, 0))", 0b10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Compiled compiled = Compile(Shader(c.sum));
        EXPECT_EQ(compiled.plainReadMask, c.plain);
        EXPECT_EQ(compiled.plainReadMask & ~compiled.samplerMask, 0u) << "a plain read of a sampler not sampled";
    }
}

}  // namespace
