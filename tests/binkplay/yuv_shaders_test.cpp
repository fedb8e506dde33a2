#include "binkplay/yuv_shaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binkplay/yuv_shader_sources.h"
#include "binkplay_fixture.h"

using namespace doubles;

namespace {

const std::string DeclarationLine =
    "CreateVertexDeclaration({0, 0, 3, 0, 9, 0}, {0, 16, 1, 0, 5, 0}, {255, 0, 17, 0, 0, 0})";

std::string CompileLine(const char* source, unsigned length) {
    return Call("D3DXCompileShader", static_cast<const void*>(source), length, nullptr, nullptr, "main", "ps_2_0", 0u,
                nullptr, nullptr);
}

class YuvShadersTest : public binkplay_test::BinkPathTest {
protected:
    IDirect3DDevice9* device = MakeTestDevice();
};

TEST_F(YuvShadersTest, CreatesTheDeclarationThenCompilesAndCreatesEachShader) {
    ASSERT_TRUE(CreateYuvShaders(device));

    ASSERT_EQ(d3dx9.buffers.size(), 2u);
    ASSERT_EQ(d3d9.pixelShaders.size(), 2u);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             DeclarationLine,
                             CompileLine(OpaqueYuvShaderSource, 1199),
                             Call("GetBufferPointer", d3dx9.buffers[0]),
                             Call("CreatePixelShader", d3dx9.codes[0]),
                             Call("Release", d3dx9.buffers[0]),
                             CompileLine(AlphaYuvShaderSource, 1274),
                             Call("GetBufferPointer", d3dx9.buffers[1]),
                             Call("CreatePixelShader", d3dx9.codes[1]),
                             Call("Release", d3dx9.buffers[1]),
                         }));
    EXPECT_EQ(d3dx9.sources[0], std::string(OpaqueYuvShaderSource, sizeof OpaqueYuvShaderSource));
    EXPECT_EQ(d3dx9.sources[1], std::string(AlphaYuvShaderSource, sizeof AlphaYuvShaderSource));
    EXPECT_EQ(yuvShaderSet.vertexDeclaration, d3d9.declarations.at(0));
    EXPECT_EQ(yuvShaderSet.opaqueShader, d3d9.pixelShaders[0]);
    EXPECT_EQ(yuvShaderSet.alphaShader, d3d9.pixelShaders[1]);
    EXPECT_EQ(ReferencesOf(d3dx9.buffers[0]), 0u);
    EXPECT_EQ(ReferencesOf(d3dx9.buffers[1]), 0u);
}

TEST_F(YuvShadersTest, ASecondCallAfterSuccessCreatesNothing) {
    ASSERT_TRUE(CreateYuvShaders(device));
    const YuvShaderSet first = yuvShaderSet;
    ClearJournal();

    EXPECT_TRUE(CreateYuvShaders(device));

    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(yuvShaderSet.vertexDeclaration, first.vertexDeclaration);
    EXPECT_EQ(yuvShaderSet.opaqueShader, first.opaqueShader);
    EXPECT_EQ(yuvShaderSet.alphaShader, first.alphaShader);
}

TEST_F(YuvShadersTest, ASourceThatFailsToCompileIsSkippedSilently) {
    d3dx9.failingCompiles = {1};

    EXPECT_TRUE(CreateYuvShaders(device));

    EXPECT_EQ(yuvShaderSet.opaqueShader, nullptr);
    ASSERT_EQ(d3d9.pixelShaders.size(), 1u);
    EXPECT_EQ(yuvShaderSet.alphaShader, d3d9.pixelShaders[0]);
    EXPECT_EQ(Journal()[1], CompileLine(OpaqueYuvShaderSource, 1199));
    EXPECT_EQ(Journal()[2], CompileLine(AlphaYuvShaderSource, 1274));
    EXPECT_EQ(JournalLinesStartingWith("Release(").size(), 1u);  // only the alpha shader's code buffer
}

TEST_F(YuvShadersTest, ADeclarationFailureReturnsFalseAtOnceReleasingNothing) {
    d3d9.declarationFails = true;

    EXPECT_FALSE(CreateYuvShaders(device));

    EXPECT_EQ(Journal(), std::vector<std::string>{DeclarationLine});
    EXPECT_EQ(yuvShaderSet.vertexDeclaration, nullptr);
}

TEST_F(YuvShadersTest, AShaderObjectFailureReleasesTheWholeSetInOrder) {
    d3d9.failingShaderCreations = {2};

    EXPECT_FALSE(CreateYuvShaders(device));

    const auto& journal = Journal();
    ASSERT_EQ(journal.size(), 11u);
    EXPECT_EQ(JournalFrom(7), (std::vector<std::string>{
                                  Call("CreatePixelShader", d3dx9.codes[1]),
                                  Call("Release", d3dx9.buffers[1]),
                                  Call("Release", d3d9.declarations[0]),
                                  Call("Release", d3d9.pixelShaders[0]),
                              }));
    EXPECT_EQ(yuvShaderSet.vertexDeclaration, nullptr);
    EXPECT_EQ(yuvShaderSet.opaqueShader, nullptr);
    EXPECT_EQ(yuvShaderSet.alphaShader, nullptr);
}

TEST_F(YuvShadersTest, AFailedOpaqueShaderEndsBeforeTheAlphaShaderIsCompiled) {
    d3d9.failingShaderCreations = {1};

    EXPECT_FALSE(CreateYuvShaders(device));

    EXPECT_EQ(JournalFrom(3), (std::vector<std::string>{
                                  Call("CreatePixelShader", d3dx9.codes[0]),
                                  Call("Release", d3dx9.buffers[0]),
                                  Call("Release", d3d9.declarations[0]),
                              }));
    EXPECT_EQ(d3dx9.compileCalls, 1);
}

TEST_F(YuvShadersTest, ReleaseGoesDeclarationOpaqueAlphaAndSkipsMissingMembers) {
    ASSERT_TRUE(CreateYuvShaders(device));
    IDirect3DPixelShader9* const alpha = yuvShaderSet.alphaShader;
    IDirect3DVertexDeclaration9* const declaration = yuvShaderSet.vertexDeclaration;
    yuvShaderSet.opaqueShader->Release();
    yuvShaderSet.opaqueShader = nullptr;
    ClearJournal();

    ReleaseYuvShaders();

    EXPECT_EQ(Journal(), (std::vector<std::string>{Call("Release", declaration), Call("Release", alpha)}));
    EXPECT_EQ(yuvShaderSet.vertexDeclaration, nullptr);
    EXPECT_EQ(yuvShaderSet.alphaShader, nullptr);
}

}  // namespace
