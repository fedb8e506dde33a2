#include "d3d9/compiled_pixel_shader.h"

#include <cstring>

namespace d3d9 {

namespace {

constexpr DWORD kMagic = 0x53505746;  // "FWPS"
constexpr DWORD kVersion = 2;
// Magic, version, total bytes, input count, constant count, sampler mask, plain read mask.
constexpr size_t kHeaderWords = 7;
constexpr size_t kWordsPerInput = 3;
constexpr uint32_t kMaxInputs = 16;

}  // namespace

std::string InputVariableName(const PixelShaderInput& input) {
    const char* semantic = input.usage == D3DDECLUSAGE_COLOR ? "COLOR" : "TEXCOORD";
    return kInputPrefix + std::string(semantic) + std::to_string(input.usageIndex);
}

std::vector<DWORD> SerializeCompiledPixelShader(const CompiledPixelShader& shader) {
    const size_t textBytes = shader.glsl.size() + 1;
    const size_t words = kHeaderWords + kWordsPerInput * shader.inputs.size() + (textBytes + 3) / 4;
    std::vector<DWORD> block(words, 0);
    block[0] = kMagic;
    block[1] = kVersion;
    block[2] = static_cast<DWORD>(words * 4);
    block[3] = static_cast<DWORD>(shader.inputs.size());
    block[4] = shader.constantRegisterCount;
    block[5] = shader.samplerMask;
    block[6] = shader.plainReadMask;
    size_t at = kHeaderWords;
    for (const PixelShaderInput& input : shader.inputs) {
        block[at++] = input.usage;
        block[at++] = input.usageIndex;
        block[at++] = input.components;
    }
    std::memcpy(&block[at], shader.glsl.c_str(), textBytes);
    return block;
}

std::optional<CompiledPixelShader> ParseCompiledPixelShader(const DWORD* words) {
    if (words == nullptr || words[0] != kMagic || words[1] != kVersion)
        return std::nullopt;
    const size_t totalWords = words[2] / 4;
    const uint32_t inputCount = words[3];
    if (inputCount > kMaxInputs || totalWords <= kHeaderWords + kWordsPerInput * inputCount)
        return std::nullopt;
    CompiledPixelShader shader;
    shader.constantRegisterCount = words[4];
    shader.samplerMask = words[5];
    shader.plainReadMask = words[6];
    if ((shader.plainReadMask & ~shader.samplerMask) != 0)
        return std::nullopt;
    size_t at = kHeaderWords;
    for (uint32_t i = 0; i < inputCount; ++i, at += kWordsPerInput) {
        const auto usage = static_cast<D3DDECLUSAGE>(words[at]);
        if ((usage != D3DDECLUSAGE_TEXCOORD && usage != D3DDECLUSAGE_COLOR) || words[at + 2] < 1 || words[at + 2] > 4)
            return std::nullopt;
        shader.inputs.push_back({usage, words[at + 1], words[at + 2]});
    }
    const char* text = reinterpret_cast<const char*>(&words[at]);
    const size_t textLimit = (totalWords - at) * 4;
    const size_t textLength = strnlen(text, textLimit);
    if (textLength == textLimit)
        return std::nullopt;
    shader.glsl.assign(text, textLength);
    return shader;
}

}  // namespace d3d9
