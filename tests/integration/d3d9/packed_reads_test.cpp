// Planes read from one shared texture sample exactly as from textures of their own. The system's YCrCb shaders are
// drawn over the whole back buffer from patterned planes, once with every sampler alike, which packs the planes of
// one size together, and once with the minifying filter of the chroma and alpha samplers set apart, which keeps each
// plane in a texture of its own and changes nothing on a magnified picture. The two must agree to the byte.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "binkplay/yuv_shader_sources.h"
#include "binkplay/yuv_shaders.h"
#include "d3d9/compiled_pixel_shader.h"
#include "d3d9/d3d9_testing.h"
#include "frame_fixture.h"

namespace {

enum Plane { kY, kCr, kCb, kA };

struct PlaneSize {
    UINT width, height;
};
constexpr PlaneSize kPlaneSizes[] = {{640, 480}, {320, 240}, {320, 240}, {640, 480}};

class PackedReads : public testing::Test {
protected:
    void SetUp() override {
        device = SharedDevice();
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(CreateYuvShaders(device));
    }
    void TearDown() override {
        for (IDirect3DTexture9*& texture : textures)
            if (texture != nullptr) {
                texture->Release();
                texture = nullptr;
            }
    }

    // A new texture for the plane, its texels varying across and down at a rate of the plane's own, plus `seed`.
    void MakePlane(Plane plane, int seed) {
        if (textures[plane] != nullptr)
            textures[plane]->Release();
        textures[plane] = nullptr;
        const PlaneSize size = kPlaneSizes[plane];
        ASSERT_EQ(
            device->CreateTexture(size.width, size.height, 1, 0, D3DFMT_A8, D3DPOOL_MANAGED, &textures[plane], nullptr),
            D3D_OK);
        WritePlane(plane, seed);
    }

    void WritePlane(Plane plane, int seed) {
        D3DLOCKED_RECT locked = {};
        ASSERT_EQ(textures[plane]->LockRect(0, &locked, nullptr, 0), D3D_OK);
        const PlaneSize size = kPlaneSizes[plane];
        for (UINT y = 0; y < size.height; ++y)
            for (UINT x = 0; x < size.width; ++x)
                static_cast<uint8_t*>(locked.pBits)[y * static_cast<UINT>(locked.Pitch) + x] =
                    static_cast<uint8_t>(seed + (3 + plane) * x + (5 + 2 * plane) * y + ((x / 7 + y / 5) % 3) * 40);
        ASSERT_EQ(textures[plane]->UnlockRect(0), D3D_OK);
    }

    // The planes made drawn with the shader for their count (or `shader`), without blending, then presented and read
    // back.
    std::vector<uint8_t> Draw(bool packed, IDirect3DPixelShader9* shader = nullptr) {
        const DWORD planeCount = textures[kA] != nullptr ? 4 : 3;
        const float consta[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const D3DTEXTUREFILTERTYPE apart[4] = {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_POINT, D3DTEXF_POINT};
        EXPECT_EQ(DrawPlanesOverBackBuffer(device, textures, planeCount, consta, packed ? nullptr : apart, shader),
                  D3D_OK);
        EXPECT_EQ(d3d9::RendererOf(device)->LastDrawReadPackedPlanes(), packed);
        return PresentAndRead(device);
    }

    // The first pixel at which the two read-backs differ, as text; empty when they agree.
    static std::string FirstDifference(const std::vector<uint8_t>& packed, const std::vector<uint8_t>& unpacked) {
        for (int y = 0; y < kBackBufferHeight; ++y)
            for (int x = 0; x < kBackBufferWidth; ++x) {
                const Rgba a = PixelAt(packed, x, y), b = PixelAt(unpacked, x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a)
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + "): packed " + std::to_string(a.r) +
                           "," + std::to_string(a.g) + "," + std::to_string(a.b) + "," + std::to_string(a.a) +
                           ", unpacked " + std::to_string(b.r) + "," + std::to_string(b.g) + "," + std::to_string(b.b) +
                           "," + std::to_string(b.a);
            }
        return "";
    }

    IDirect3DDevice9* device = nullptr;
    IDirect3DTexture9* textures[4] = {};
};

TEST_F(PackedReads, FramesWithAndWithoutAlphaDrawTheSameBytesPackedAsUnpacked) {
    for (const bool withAlpha : {false, true}) {
        SCOPED_TRACE(withAlpha ? "Y, Cr, Cb and A" : "Y, Cr and Cb");
        for (const Plane plane : {kY, kCr, kCb})
            MakePlane(plane, 10 * plane);
        if (withAlpha)
            MakePlane(kA, 77);
        const std::vector<uint8_t> packed = Draw(true);
        EXPECT_EQ(FirstDifference(packed, Draw(false)), "");
        TearDown();
    }
}

TEST_F(PackedReads, APlaneWrittenOrMadeAnewAfterAPackedDrawReachesTheNext) {
    struct Case {
        const char* name;
        bool madeAnew;  // released and made again, perhaps under the GL name it had
    };
    for (const Case& c : {Case{"written again", false}, Case{"made anew", true}}) {
        SCOPED_TRACE(c.name);
        for (const Plane plane : {kY, kCr, kCb})
            MakePlane(plane, 10 * plane);
        const std::vector<uint8_t> before = Draw(true);
        if (c.madeAnew)
            MakePlane(kCb, 140);
        else
            WritePlane(kCb, 140);
        const std::vector<uint8_t> after = Draw(true);
        EXPECT_NE(FirstDifference(before, after), "") << "the new Cb plane is not drawn";
        EXPECT_EQ(FirstDifference(after, Draw(false)), "");
        TearDown();
    }
}

// The device never reads the compiled text: with SPIRV-Cross's spelling of it changed (a blank after every opening
// parenthesis and before every comma), the planes are read packed all the same, and draw the same bytes.
TEST_F(PackedReads, ATextSpelledOtherwisePacksAllTheSame) {
    ID3DXBuffer* code = nullptr;
    ASSERT_EQ(D3DXCompileShader(OpaqueYuvShaderSource, sizeof OpaqueYuvShaderSource, nullptr, nullptr, "main", "ps_2_0",
                                0, &code, nullptr, nullptr),
              D3D_OK);
    std::optional<d3d9::CompiledPixelShader> compiled =
        d3d9::ParseCompiledPixelShader(static_cast<const DWORD*>(code->GetBufferPointer()));
    code->Release();
    ASSERT_TRUE(compiled.has_value());
    std::string respelled;
    for (const char c : compiled->glsl)
        respelled += c == '(' ? "( " : c == ',' ? " ," : std::string(1, c);
    ASSERT_NE(respelled, compiled->glsl);
    compiled->glsl = respelled;
    const std::vector<DWORD> words = d3d9::SerializeCompiledPixelShader(*compiled);
    IDirect3DPixelShader9* shader = nullptr;
    ASSERT_EQ(device->CreatePixelShader(words.data(), &shader), D3D_OK);

    for (const Plane plane : {kY, kCr, kCb})
        MakePlane(plane, 10 * plane);
    const std::vector<uint8_t> packed = Draw(true, shader);
    EXPECT_EQ(FirstDifference(packed, Draw(false)), "");
    shader->Release();
}

// More pairs of chroma planes than the packed textures kept, each drawn in turn: the first pair's packed texture is
// made again when it is drawn once more, and no other pair's planes show in its place.
TEST_F(PackedReads, MorePairsThanAreKeptEachShowTheirOwnPlanes) {
    constexpr int kPairs = 20;
    MakePlane(kY, 0);
    std::vector<IDirect3DTexture9*> chroma;
    for (int pair = 0; pair < kPairs; ++pair) {
        textures[kCr] = textures[kCb] = nullptr;
        MakePlane(kCr, 9 * pair);
        MakePlane(kCb, 200 - 9 * pair);
        chroma.push_back(textures[kCr]);
        chroma.push_back(textures[kCb]);
        Draw(true);
    }
    textures[kCr] = chroma[0];
    textures[kCb] = chroma[1];
    const std::vector<uint8_t> again = Draw(true);
    EXPECT_EQ(FirstDifference(again, Draw(false)), "");
    textures[kCr] = textures[kCb] = nullptr;
    for (IDirect3DTexture9* texture : chroma)
        texture->Release();
}

}  // namespace
