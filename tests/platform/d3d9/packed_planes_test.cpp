// Which planes share a texture, how their reads are defined, and how their bytes are packed: worked out by hand.
// What the packed draws look like is the pixel tests' part (tests/integration/d3d9/packed_reads_test.cpp).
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
        text += plan.lead[unit] < 0 ? "-" : std::to_string(plan.lead[unit]) + "." + std::to_string(plan.place[unit]);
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
        {"six alike: four, then two", {small, small, small, small, small, small}, 0b111111, "0.0 0.1 0.2 0.3 4.0 4.1"},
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

// The compiler leaves the plain reads to the device (compiled_pixel_shader.h), which defines them for a plan.
TEST(PackedPlanes, EachPlaneReadsFromItsLeadsTextureInItsOwnChannel) {
    PlaneSampling units[kSamplerCount] = {kLuma, kCr, kCb};
    const std::string reads = d3d9::SamplerReadsGlsl(0b111, d3d9::PlanPacking(units, 0b111));
    const char* const expected[] = {
        // Luma alone reads its own sampler.
        "vec4 fw_read_s0(sampler2D s, vec2 uv) { return texture(s, uv); }",
        "vec4 fw_read_s0(sampler2D s, vec2 uv, float bias) { return texture(s, uv, bias); }",
        // Both chroma planes come from unit 1's texture, each in its own channel.
        "vec4 fw_read_s1(sampler2D s, vec2 uv) { return vec4(0.0, 0.0, 0.0, texture(fw_s1, uv).w); }",
        "vec4 fw_read_s1(sampler2D s, vec2 uv, float bias) { return vec4(0.0, 0.0, 0.0, texture(fw_s1, uv, bias).w); }",
        "vec4 fw_read_s2(sampler2D s, vec2 uv) { return vec4(0.0, 0.0, 0.0, texture(fw_s1, uv).z); }",
        "vec4 fw_read_s2(sampler2D s, vec2 uv, float bias) { return vec4(0.0, 0.0, 0.0, texture(fw_s1, uv, bias).z); }",
    };
    std::string text;
    for (const char* line : expected)
        text += std::string(line) + "\n";
    EXPECT_EQ(reads, text);
    EXPECT_EQ(d3d9::SamplerReadsGlsl(0b010, d3d9::PackingPlan::Unpacked()),
              "vec4 fw_read_s1(sampler2D s, vec2 uv) { return texture(s, uv); }\n"
              "vec4 fw_read_s1(sampler2D s, vec2 uv, float bias) { return texture(s, uv, bias); }\n")
        << "only the units read plainly have reads to define";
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
