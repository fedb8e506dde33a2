// Which planes share a texture, which shaders may read them so, and how their bytes are packed: worked out by hand.
// What the packed draws look like is the pixel tests' part (packed_reads_test.cpp).
#include "d3d9/packed_planes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using d3d9::kSamplerCount;
using d3d9::PackingPlan;
using d3d9::PlaneSampling;

constexpr PlaneSampling kLuma = {1, 640, 480, D3DTEXF_LINEAR, D3DTEXF_LINEAR};
constexpr PlaneSampling kCr = {2, 320, 240, D3DTEXF_LINEAR, D3DTEXF_LINEAR};
constexpr PlaneSampling kCb = {3, 320, 240, D3DTEXF_LINEAR, D3DTEXF_LINEAR};
constexpr PlaneSampling kAlpha = {4, 640, 480, D3DTEXF_LINEAR, D3DTEXF_LINEAR};

// Each unit's lead and place as "lead.place", "-" for unpacked, for the first `count` units.
std::string Described(const PackingPlan& plan, unsigned count) {
    std::string text;
    for (unsigned unit = 0; unit < count; ++unit) {
        if (!text.empty())
            text += " ";
        text += plan.lead[unit] < 0 ? "-"
                                    : std::to_string(plan.lead[unit]) + "." + std::to_string(plan.place[unit]);
    }
    return text;
}

TEST(PackedPlanes, PlanesOfOneSizeSampledAlikeShareATextureFourAtMost) {
    struct Case {
        const char* name;
        std::vector<PlaneSampling> units;
        uint32_t packable;
        const char* expected;
    };
    const PlaneSampling pointMinifying = {3, 320, 240, D3DTEXF_LINEAR, D3DTEXF_POINT};
    const PlaneSampling pointMagnifying = {3, 320, 240, D3DTEXF_POINT, D3DTEXF_LINEAR};
    const PlaneSampling narrower = {3, 319, 240, D3DTEXF_LINEAR, D3DTEXF_LINEAR};
    const PlaneSampling none = {};
    const PlaneSampling small = {5, 8, 8, D3DTEXF_LINEAR, D3DTEXF_LINEAR};
    const Case cases[] = {
        {"a movie's planes: chroma together, luma alone", {kLuma, kCr, kCb}, 0b111, "- 1.0 1.1"},
        {"with alpha: luma and alpha, then chroma", {kLuma, kCr, kCb, kAlpha}, 0b1111, "0.0 1.0 1.1 0.1"},
        {"a minifying filter apart", {kLuma, kCr, pointMinifying}, 0b111, "- - -"},
        {"a magnifying filter apart", {kLuma, kCr, pointMagnifying}, 0b111, "- - -"},
        {"a column narrower", {kLuma, kCr, narrower}, 0b111, "- - -"},
        {"a unit with no texture", {kLuma, kCr, none}, 0b111, "- - -"},
        {"a unit the shader reads otherwise", {kLuma, kCr, kCb}, 0b011, "- - -"},
        {"a gap between two alike", {kCr, kLuma, kCb}, 0b111, "0.0 - 0.1"},
        {"five alike: four, then one alone", {small, small, small, small, small}, 0b11111, "0.0 0.1 0.2 0.3 -"},
        {"six alike: four, then two", {small, small, small, small, small, small}, 0b111111,
         "0.0 0.1 0.2 0.3 4.0 4.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaneSampling units[kSamplerCount] = {};
        std::copy(c.units.begin(), c.units.end(), units);
        const PackingPlan plan = d3d9::PlanPacking(units, c.packable);
        EXPECT_EQ(Described(plan, static_cast<unsigned>(c.units.size())), c.expected);
        EXPECT_EQ(plan.Packs(), std::string(c.expected).find('.') != std::string::npos);
    }
}

TEST(PackedPlanes, OnlySamplersReadThroughPlainTextureCallsArePackable) {
    const std::string declarations =
        "uniform sampler2D fw_s0;\nuniform sampler2D fw_s1;\nuniform sampler2D fw_s10;\nin vec2 fw_in_TEXCOORD0;\n";
    struct Case {
        const char* name;
        std::string body;
        uint32_t mask;
        uint32_t expected;
    };
    const Case cases[] = {
        {"reads with and without a bias",
         "o = texture(fw_s0, uv) + texture(fw_s1, uv, 1.0) + texture(fw_s10, uv);", 0b10000000011, 0b10000000011},
        {"a read at a level", "o = textureLod(fw_s0, uv, 0.0) + texture(fw_s1, uv);", 0b11, 0b10},
        {"a projected read", "o = texture(fw_s0, uv) + textureProj(fw_s1, vec3(uv, 1.0));", 0b11, 0b01},
        {"the size asked for", "o = texture(fw_s0, uv) * float(textureSize(fw_s0, 0).x);", 0b1, 0},
        {"fw_s10 read otherwise leaves fw_s1 packable", "o = texture(fw_s1, uv) + texelFetch(fw_s10, ivec2(0), 0);",
         0b10000000010, 0b10},
        {"declared but never read", "o = vec4(1.0);", 0b1, 0},
        {"outside the mask", "o = texture(fw_s0, uv) + texture(fw_s1, uv);", 0b01, 0b01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(d3d9::PackableSamplers(declarations + "void main() { " + c.body + " }\n", c.mask), c.expected);
    }
    EXPECT_EQ(d3d9::PackableSamplers("uniform sampler3D fw_s0;\nvoid main() { o = texture(fw_s0, uvw); }\n", 1), 0u)
        << "a sampler that is not 2D";
}

TEST(PackedPlanes, EachPlaneReadsFromItsLeadsTextureInItsOwnChannel) {
    const std::string glsl =
        "#version 330\nuniform sampler2D fw_s0;\nuniform sampler2D fw_s1;\nuniform sampler2D fw_s2;\nin vec2 uv;\n"
        "void main() { o = texture(fw_s0, uv) + texture(fw_s1, uv) + texture(fw_s2, uv, 0.5); }\n";
    PlaneSampling units[kSamplerCount] = {kLuma, kCr, kCb};
    const std::string packed = d3d9::PackedReadsGlsl(glsl, d3d9::PlanPacking(units, 0b111));
    // Luma is read as it was; both chroma planes come from unit 1's texture, after the declarations.
    EXPECT_NE(packed.find("texture(fw_s0, uv) + fw_packed_fw_s1(uv) + fw_packed_fw_s2(uv, 0.5)"), std::string::npos)
        << packed;
    const size_t reads =
        packed.find("vec4 fw_packed_fw_s1(vec2 uv) { return vec4(0.0, 0.0, 0.0, texture(fw_s1, uv).w); }");
    EXPECT_GT(reads, packed.find("uniform sampler2D fw_s2;")) << packed;
    EXPECT_LT(reads, packed.find("void main()")) << packed;
    EXPECT_NE(packed.find("fw_packed_fw_s2(vec2 uv, float bias) { return vec4(0.0, 0.0, 0.0, texture(fw_s1, uv, "
                          "bias).z); }"),
              std::string::npos)
        << packed;
    EXPECT_EQ(d3d9::PackedReadsGlsl("void main() {}\n", d3d9::PlanPacking(units, 0b111)), "");
}

TEST(PackedPlanes, EachPlanesBytesLandInTheirOwnByteOfEveryWord) {
    // Widths on both sides of the sixteen texels packed at a time.
    for (const unsigned width : {1u, 15u, 16u, 17u, 33u}) {
        for (int planeCount = 1; planeCount <= d3d9::kPlanesPerTexture; ++planeCount) {
            SCOPED_TRACE(std::to_string(width) + " texels, " + std::to_string(planeCount) + " planes");
            std::vector<std::vector<BYTE>> planes(static_cast<size_t>(planeCount));
            const BYTE* rows[d3d9::kPlanesPerTexture] = {};
            for (int plane = 0; plane < planeCount; ++plane) {
                for (unsigned x = 0; x < width; ++x)
                    planes[static_cast<size_t>(plane)].push_back(static_cast<BYTE>(0x11 * (plane + 1) + 7 * x));
                rows[plane] = planes[static_cast<size_t>(plane)].data();
            }
            std::vector<uint32_t> words(width, 0xDEADBEEFu);
            d3d9::PackPlaneRow(rows, planeCount, words.data(), width);
            for (unsigned x = 0; x < width; ++x) {
                uint32_t expected = 0;
                for (int plane = 0; plane < planeCount; ++plane)
                    expected |= static_cast<uint32_t>(rows[plane][x]) << (24 - 8 * plane);
                ASSERT_EQ(words[x], expected) << "texel " << x;
            }
        }
    }
}

}  // namespace
