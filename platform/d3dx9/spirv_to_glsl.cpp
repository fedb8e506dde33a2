#include "d3dx9/spirv_to_glsl.h"

#include <spirv_glsl.hpp>

#include <cctype>
#include <exception>

#include "d3dx9/plain_sampler_reads.h"

namespace d3dx9 {

namespace {

using d3d9::CompiledPixelShader;
using d3d9::PixelShaderInput;

constexpr uint32_t kMaxConstantRegisters = 224;
constexpr uint32_t kTexcoordSets = 8;
constexpr uint32_t kColorSets = 2;

// SPIRV-Cross's GLSL, but with every plain read of a sampler a call of the sampler's read function: only the name
// of the function called differs, and its arguments stay SPIRV-Cross's own, so that the device defines the read
// without ever reading the text (compiled_pixel_shader.h).
class PixelShaderGlsl final : public spirv_cross::CompilerGLSL {
public:
    PixelShaderGlsl(std::vector<uint32_t> spirv, const PlainSamplerReads& plainReads)
        : CompilerGLSL(std::move(spirv)), plainReads_(plainReads) {}

private:
    std::string to_function_name(const TextureFunctionNameArguments& args) override {
        const auto read = plainReads_.sampledValues.find(args.base.img);
        if (read != plainReads_.sampledValues.end())
            return d3d9::kSamplerReadPrefix + std::to_string(read->second);
        // A read of such a sampler by another name would read the sampler's own texture where the device has
        // packed its plane into another: the compile fails rather than draw wrong.
        const spirv_cross::SPIRVariable* sampler = maybe_get_backing_variable(args.base.img);
        if (sampler != nullptr && has_decoration(sampler->self, spv::DecorationBinding) &&
            get_decoration(sampler->self, spv::DecorationBinding) < 32 &&
            (plainReads_.units & (1u << get_decoration(sampler->self, spv::DecorationBinding))) != 0)
            throw spirv_cross::CompilerError("a plain read of " + get_name(sampler->self) + " was not recognised");
        return CompilerGLSL::to_function_name(args);
    }

    const PlainSamplerReads& plainReads_;
};

// The read functions of the units of `mask`, declared for the device to define.
void DeclareSamplerReads(spirv_cross::CompilerGLSL& compiler, uint32_t mask) {
    for (unsigned unit = 0; unit < d3d9::kSamplerCount; ++unit) {
        if ((mask & (1u << unit)) == 0)
            continue;
        const std::string name = d3d9::kSamplerReadPrefix + std::to_string(unit);
        compiler.add_header_line("vec4 " + name + "(sampler2D, vec2);");
        compiler.add_header_line("vec4 " + name + "(sampler2D, vec2, float);");
    }
}

// "TEXCOORD3", "color" and the like, as the HLSL text spelled them; false for any other semantic.
bool ParseInputSemantic(const std::string& semantic, PixelShaderInput& input) {
    std::string upper;
    for (const char c : semantic)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t digits = upper.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(upper[digits - 1])) != 0)
        --digits;
    const std::string name = upper.substr(0, digits);
    const std::string index = upper.substr(digits);
    if (index.size() > 1)
        return false;
    input.usageIndex = index.empty() ? 0 : static_cast<uint32_t>(index[0] - '0');
    if (name == "TEXCOORD" && input.usageIndex < kTexcoordSets)
        input.usage = D3DDECLUSAGE_TEXCOORD;
    else if (name == "COLOR" && input.usageIndex < kColorSets)
        input.usage = D3DDECLUSAGE_COLOR;
    else
        return false;
    return true;
}

bool BindSamplers(spirv_cross::CompilerGLSL& compiler, const spirv_cross::ShaderResources& resources,
                  CompiledPixelShader& shader, std::string& log) {
    if (!resources.separate_images.empty() || !resources.separate_samplers.empty() ||
        !resources.storage_images.empty() || !resources.storage_buffers.empty()) {
        log += "only sampler registers are supported\n";
        return false;
    }
    for (const spirv_cross::Resource& sampler : resources.sampled_images) {
        const spirv_cross::SPIRType& type = compiler.get_type(sampler.type_id);
        const uint32_t binding = compiler.get_decoration(sampler.id, spv::DecorationBinding);
        if (type.image.dim != spv::Dim2D || !type.array.empty() || binding >= d3d9::kSamplerCount) {
            log += "sampler " + sampler.name + ": only 2D samplers in s0..s15 are supported\n";
            return false;
        }
        compiler.set_name(sampler.id, d3d9::kSamplerPrefix + std::to_string(binding));
        shader.samplerMask |= 1u << binding;
    }
    return true;
}

// The global constants become one vec4 array whose index is the constant register.
bool BindConstants(spirv_cross::CompilerGLSL& compiler, const spirv_cross::ShaderResources& resources,
                   CompiledPixelShader& shader, std::string& log) {
    if (resources.uniform_buffers.size() > 1 || !resources.push_constant_buffers.empty()) {
        log += "only global constants are supported\n";
        return false;
    }
    for (const spirv_cross::Resource& block : resources.uniform_buffers) {
        const size_t bytes = compiler.get_declared_struct_size(compiler.get_type(block.base_type_id));
        shader.constantRegisterCount = static_cast<uint32_t>((bytes + 15) / 16);
        if (shader.constantRegisterCount > kMaxConstantRegisters) {
            log += "too many constant registers\n";
            return false;
        }
        compiler.flatten_buffer_block(block.id);
        compiler.set_name(block.base_type_id, d3d9::kConstantArrayName);
    }
    return true;
}

bool BindInputs(spirv_cross::CompilerGLSL& compiler, const spirv_cross::ShaderResources& resources,
                CompiledPixelShader& shader, std::string& log) {
    for (const spirv_cross::Resource& variable : resources.stage_inputs) {
        const std::string& semantic = compiler.get_decoration_string(variable.id, spv::DecorationUserSemantic);
        const spirv_cross::SPIRType& type = compiler.get_type(variable.type_id);
        PixelShaderInput input{};
        if (!ParseInputSemantic(semantic, input) || type.basetype != spirv_cross::SPIRType::Float ||
            type.columns != 1 || !type.array.empty()) {
            log += "input " + variable.name + " : " + semantic + " is not supported\n";
            return false;
        }
        input.components = type.vecsize;
        compiler.set_name(variable.id, d3d9::InputVariableName(input));
        shader.inputs.push_back(input);
    }
    for (const spirv_cross::Resource& variable : resources.stage_outputs) {
        if (compiler.get_decoration(variable.id, spv::DecorationLocation) != 0) {
            log += "only one render target is supported\n";
            return false;
        }
    }
    return true;
}

}  // namespace

bool TranslatePixelShaderToGlsl(std::vector<uint32_t> spirv, CompiledPixelShader& shader, std::string& log) {
    PlainSamplerReads plainReads;
    if (!FindPlainSamplerReads(spirv, plainReads)) {
        log += "the SPIR-V does not parse\n";
        return false;
    }
    try {
        PixelShaderGlsl compiler(std::move(spirv), plainReads);
        const spirv_cross::ShaderResources resources = compiler.get_shader_resources();
        if (!BindSamplers(compiler, resources, shader, log) || !BindConstants(compiler, resources, shader, log) ||
            !BindInputs(compiler, resources, shader, log))
            return false;
        shader.plainReadMask = plainReads.units & shader.samplerMask;
        DeclareSamplerReads(compiler, shader.plainReadMask);
        spirv_cross::CompilerGLSL::Options options;
        options.version = 330;
        options.es = false;
        options.vulkan_semantics = false;
        // Bindings are made by name after linking; 3.30 has no binding qualifiers of its own.
        options.enable_420pack_extension = false;
        compiler.set_common_options(options);
        shader.glsl = compiler.compile();
        return true;
    } catch (const std::exception& error) {
        log += error.what();
        log += '\n';
        return false;
    }
}

}  // namespace d3dx9
