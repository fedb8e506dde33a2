#include "binkplay/yuv_shader_sources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3u;
    }
    return hash;
}

// Replaces the one occurrence of `from`; fails the test when there is not exactly one.
std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The arrays' sizes are fixed by their declarations; the texts fill them to their one NUL.
TEST(YuvShaderSources, HaveTheirLengthsWithTheNulCountedInTheArrays) {
    EXPECT_EQ(std::strlen(OpaqueYuvShaderSource), 1198u);
    EXPECT_EQ(std::strlen(AlphaYuvShaderSource), 1273u);
}

TEST(YuvShaderSources, OpaqueTextIsTwelveLinesWithoutAFinalLineFeed) {
    const std::string text = OpaqueYuvShaderSource;
    size_t lineFeeds = 0;
    for (char c : text)
        lineFeeds += c == '\n';
    EXPECT_EQ(lineFeeds, 11u);
    EXPECT_EQ(text.rfind("#ifdef PS_1_x\n", 0), 0u);
    EXPECT_NE(text.find("\n#else\n"), std::string::npos);
    EXPECT_NE(text.find("\n#endif\nsampler tex0   : register( s0 );"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 12), "  return p;}");
}

TEST(YuvShaderSources, AlphaTextIsTheOpaqueTextWithAFourthSamplerGivingTheAlpha) {
    std::string expected = OpaqueYuvShaderSource;
    expected = ReplaceOnce(expected, "sampler tex2   : register( s2 );",
                           "sampler tex2   : register( s2 );sampler tex3   : register( s3 );");
    expected = ReplaceOnce(expected, "EXTRA_TEXCOORD( 2 )", "EXTRA_TEXCOORD( 2 ) EXTRA_TEXCOORD( 3 )");
    expected = ReplaceOnce(expected, "float cb = TEX2D( 2 ).a;", "float cb = TEX2D( 2 ).a;  float a = TEX2D( 3 ).a;");
    expected = ReplaceOnce(expected, "p.w = 1.0;", "p.w = a;");

    EXPECT_EQ(std::string(AlphaYuvShaderSource), expected);
}

TEST(YuvShaderSources, MatchTheirPinnedChecksums) {
    EXPECT_EQ(Fnv1a(OpaqueYuvShaderSource), 0x325817c31965f6e3u);
    EXPECT_EQ(Fnv1a(AlphaYuvShaderSource), 0xfa756249d9beb242u);
}

}  // namespace
