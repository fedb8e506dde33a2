#include "binkplay/frame_quad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "binkplay_fixture.h"

using namespace doubles;

namespace {

class FrameQuadTest : public binkplay_test::BinkPathTest {
protected:
    IDirect3DDevice9* device = MakeTestDevice();

    void Prepare(int bufferCount, bool alpha) {
        ASSERT_TRUE(CreateYuvShaders(device));
        frameTextureSet.descriptor = ScriptedFrameBuffers(bufferCount, 64, 32, alpha);
        ASSERT_TRUE(CreateFrameTextures(device, frameTextureSet));
        ClearJournal();
    }

    IDirect3DTexture9* Texture(int buffer, int plane) const { return frameTextureSet.entries[buffer].textures[plane]; }

    // The lines from the shader choice up to, not including, the vertex declaration.
    static std::vector<std::string> ShaderAndBlending() {
        const auto& journal = Journal();
        auto begin = std::find_if(journal.begin(), journal.end(),
                                  [](const std::string& l) { return l.rfind("SetPixelShaderConstantF(", 0) == 0; });
        auto end = std::find_if(journal.begin(), journal.end(),
                                [](const std::string& l) { return l.rfind("SetVertexDeclaration(", 0) == 0; });
        if (begin == journal.end() || end < begin)
            return {};
        return {begin + 1, end};
    }
};

TEST_F(FrameQuadTest, DrawsOneStripOverTheStretchedMovieWithEveryStateInOrder) {
    Prepare(1, false);

    DrawFrameQuad(device, frameTextureSet, 640, 480, 0.0f, 0.0f, 1.25f, 1.25f, 1.0f, 0);

    std::vector<std::string> expected;
    for (unsigned sampler = 0; sampler < 4; ++sampler) {
        expected.push_back(Call("SetSamplerState", sampler, 5u, 2u));  // magnification linear
        expected.push_back(Call("SetSamplerState", sampler, 6u, 2u));  // minification linear
        expected.push_back(Call("SetSamplerState", sampler, 1u, 3u));  // U, V, W clamped
        expected.push_back(Call("SetSamplerState", sampler, 2u, 3u));
        expected.push_back(Call("SetSamplerState", sampler, 3u, 3u));
    }
    const std::vector<std::string> rest = {
        Call("SetRenderState", 7u, 0u),   // no depth test
        Call("SetRenderState", 14u, 0u),  // no depth write
        Call("SetRenderState", 22u, 1u),  // no culling
        Call("SetTexture", 0u, Texture(0, PlaneY)),
        Call("SetTexture", 1u, Texture(0, PlaneCr)),
        Call("SetTexture", 2u, Texture(0, PlaneCb)),
        Call("SetPixelShaderConstantF", 0u, Floats{{1, 1, 1, 1}}, 1u),
        Call("SetPixelShader", yuvShaderSet.opaqueShader),
        Call("SetRenderState", 27u, 0u),
        Call("SetVertexDeclaration", yuvShaderSet.vertexDeclaration),
        Call("DrawPrimitiveUP", 5u, 2u, Floats{{0,   0,   0, 1, 0, 0,  //
                                                800, 0,   0, 1, 1, 0,  //
                                                0,   600, 0, 1, 0, 1,  //
                                                800, 600, 0, 1, 1, 1}},
             24u),
        Call("SetTexture", 0u, nullptr),
        Call("SetTexture", 1u, nullptr),
        Call("SetTexture", 2u, nullptr),
        Call("SetTexture", 3u, nullptr),
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(Journal(), expected);
}

TEST_F(FrameQuadTest, PositionIsTheOffsetPlusTheScaledSize) {
    Prepare(1, false);

    DrawFrameQuad(device, frameTextureSet, 320, 240, 10.0f, 20.0f, 2.5f, 2.5f, 1.0f, 0);

    EXPECT_EQ(JournalLinesStartingWith("DrawPrimitiveUP("),
              std::vector<std::string>{Call("DrawPrimitiveUP", 5u, 2u, Floats{{10,  20,  0, 1, 0, 0,  //
                                                                               810, 20,  0, 1, 1, 0,  //
                                                                               10,  620, 0, 1, 0, 1,  //
                                                                               810, 620, 0, 1, 1, 1}},
                                            24u)});
}

TEST_F(FrameQuadTest, DrawsTheBufferTheDecoderNamesCurrent) {
    Prepare(2, false);
    frameTextureSet.descriptor.currentIndex = 1;

    DrawFrameQuad(device, frameTextureSet, 64, 32, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0);

    EXPECT_EQ(JournalLinesStartingWith("SetTexture(0, 0x"),
              std::vector<std::string>{Call("SetTexture", 0u, Texture(1, PlaneY))});
}

TEST_F(FrameQuadTest, ACurrentIndexBeyondTheTwoEntriesDrawsNothing) {
    Prepare(2, false);
    frameTextureSet.descriptor.currentIndex = 2;

    DrawFrameQuad(device, frameTextureSet, 64, 32, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0);

    EXPECT_TRUE(Journal().empty());
}

TEST_F(FrameQuadTest, AShaderThatDidNotCompileLeavesNoPixelShaderBound) {
    d3dx9.failingCompiles = {1};
    Prepare(1, false);
    ASSERT_EQ(yuvShaderSet.opaqueShader, nullptr);

    DrawFrameQuad(device, frameTextureSet, 64, 32, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0);

    EXPECT_EQ(JournalLinesStartingWith("SetPixelShader("), std::vector<std::string>{Call("SetPixelShader", nullptr)});
}

enum class Shader { Opaque, Alpha };

struct BlendCase {
    const char* name;
    bool alphaPlane;
    float alpha;
    int premultiplied;
    Shader shader;
    std::vector<std::string> blending;
    Floats colourConstant;
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

const std::string BlendingOff = Call("SetRenderState", 27u, 0u);
const std::vector<std::string> BlendSourceAlpha = {Call("SetRenderState", 27u, 1u), Call("SetRenderState", 19u, 5u),
                                                   Call("SetRenderState", 20u, 6u)};
const std::vector<std::string> BlendOne = {Call("SetRenderState", 27u, 1u), Call("SetRenderState", 19u, 2u),
                                           Call("SetRenderState", 20u, 6u)};

class FrameQuadBlending : public FrameQuadTest, public testing::WithParamInterface<BlendCase> {};

TEST_P(FrameQuadBlending, ChoosesShaderBlendingAndColourConstant) {
    const BlendCase& c = GetParam();
    Prepare(1, c.alphaPlane);

    DrawFrameQuad(device, frameTextureSet, 64, 32, 0.0f, 0.0f, 1.0f, 1.0f, c.alpha, c.premultiplied);

    std::vector<std::string> expected;
    if (c.alphaPlane)
        expected.push_back(Call("SetTexture", 3u, Texture(0, PlaneA)));
    expected.push_back(
        Call("SetPixelShader", c.shader == Shader::Alpha ? yuvShaderSet.alphaShader : yuvShaderSet.opaqueShader));
    expected.insert(expected.end(), c.blending.begin(), c.blending.end());
    EXPECT_EQ(ShaderAndBlending(), expected);
    EXPECT_EQ(JournalLinesStartingWith("SetPixelShaderConstantF("),
              std::vector<std::string>{Call("SetPixelShaderConstantF", 0u, c.colourConstant, 1u)});
}

const BlendCase blendCases[] = {
    {"OpaqueAtAlmostFullAlpha", false, 0.9995f, 0, Shader::Opaque, {BlendingOff}, {{1, 1, 1, 0.9995f}}},
    {"OpaqueAtTheFloatNearest0999", false, 0.999f, 0, Shader::Opaque, {BlendingOff}, {{1, 1, 1, 0.999f}}},
    {"BlendedBelowThreshold", false, 0.998f, 0, Shader::Opaque, BlendSourceAlpha, {{1, 1, 1, 0.998f}}},
    {"PremultipliedBelowThreshold", false, 0.998f, 1, Shader::Opaque, BlendOne, {{0.998f, 0.998f, 0.998f, 0.998f}}},
    {"AlphaPlaneAtFullAlpha", true, 1.0f, 0, Shader::Alpha, BlendSourceAlpha, {{1, 1, 1, 1}}},
    {"AlphaPlanePremultiplied", true, 0.5f, 1, Shader::Alpha, BlendOne, {{0.5f, 0.5f, 0.5f, 0.5f}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FrameQuadBlending, testing::ValuesIn(blendCases),
                         [](const testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

}  // namespace
