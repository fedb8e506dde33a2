#include "d3dx9/plain_sampler_reads.h"

#include <spirv-tools/libspirv.h>
#include <spirv.hpp>

#include <map>

namespace d3dx9 {

namespace {

// What the walk gathers, in the module's order: decorations and types come before the variables and functions that
// use them.
struct Walk {
    std::map<uint32_t, uint32_t> bindings;      // id: its Binding decoration
    std::map<uint32_t, uint32_t> images2D;      // the OpTypeImage ids of single-sampled, non-arrayed 2D images
    std::map<uint32_t, uint32_t> samplerTypes;  // OpTypeSampledImage of such an image
    std::map<uint32_t, uint32_t> pointers;      // OpTypePointer (UniformConstant) to such a sampled image
    std::map<uint32_t, uint32_t> variables;     // a sampler variable: its unit
    std::map<uint32_t, uint32_t> loads;         // a load of a sampler variable: its unit
    uint32_t read = 0;                          // units read plainly at least once
    uint32_t otherwise = 0;                     // units used any other way
};

bool IsIdOperand(spv_operand_type_t type) {
    switch (type) {
    case SPV_OPERAND_TYPE_ID:
    case SPV_OPERAND_TYPE_TYPE_ID:
    case SPV_OPERAND_TYPE_MEMORY_SEMANTICS_ID:
    case SPV_OPERAND_TYPE_SCOPE_ID:
    case SPV_OPERAND_TYPE_OPTIONAL_ID:
    case SPV_OPERAND_TYPE_VARIABLE_ID: return true;
    default: return false;
    }
}

// Names and decorations say nothing of how a sampler is used.
bool IsDebugOrAnnotation(uint16_t opcode) {
    switch (static_cast<spv::Op>(opcode)) {
    case spv::OpName:
    case spv::OpMemberName:
    case spv::OpString:
    case spv::OpLine:
    case spv::OpNoLine:
    case spv::OpSource:
    case spv::OpSourceExtension:
    case spv::OpSourceContinued:
    case spv::OpModuleProcessed:
    case spv::OpDecorate:
    case spv::OpMemberDecorate:
    case spv::OpDecorateId:
    case spv::OpDecorateString:
    case spv::OpMemberDecorateString:
    case spv::OpDecorationGroup:
    case spv::OpGroupDecorate:
    case spv::OpGroupMemberDecorate:
    case spv::OpEntryPoint:  // its interface lists variables, which is no use of them
        return true;
    default: return false;
    }
}

// Operand `index` of the instruction (result type and result id count), as a word.
uint32_t Word(const spv_parsed_instruction_t& instruction, uint16_t index) {
    return instruction.words[instruction.operands[index].offset];
}

// The declarations a sampler is known by: its binding, its image type, its variable.
void Declare(Walk& walk, const spv_parsed_instruction_t& instruction) {
    switch (static_cast<spv::Op>(instruction.opcode)) {
    case spv::OpDecorate:
        if (instruction.num_operands == 3 && Word(instruction, 1) == spv::DecorationBinding)
            walk.bindings[Word(instruction, 0)] = Word(instruction, 2);
        break;
    case spv::OpTypeImage:
        // Sampled type, Dim, Depth, Arrayed, MS after the result id.
        if (Word(instruction, 2) == spv::Dim2D && Word(instruction, 4) == 0 && Word(instruction, 5) == 0)
            walk.images2D[instruction.result_id] = 0;
        break;
    case spv::OpTypeSampledImage:
        if (walk.images2D.count(Word(instruction, 1)) != 0)
            walk.samplerTypes[instruction.result_id] = 0;
        break;
    case spv::OpTypePointer:
        if (Word(instruction, 1) == spv::StorageClassUniformConstant && walk.samplerTypes.count(Word(instruction, 2)))
            walk.pointers[instruction.result_id] = 0;
        break;
    case spv::OpVariable: {
        const auto binding = walk.bindings.find(instruction.result_id);
        if (walk.pointers.count(instruction.type_id) != 0 && binding != walk.bindings.end() && binding->second < 32)
            walk.variables[instruction.result_id] = binding->second;
        break;
    }
    default: break;
    }
}

spv_result_t Visit(void* data, const spv_parsed_instruction_t* parsed) {
    Walk& walk = *static_cast<Walk*>(data);
    const spv_parsed_instruction_t& instruction = *parsed;
    Declare(walk, instruction);
    if (IsDebugOrAnnotation(instruction.opcode))
        return SPV_SUCCESS;
    const auto opcode = static_cast<spv::Op>(instruction.opcode);
    for (uint16_t index = 0; index < instruction.num_operands; ++index) {
        if (!IsIdOperand(instruction.operands[index].type))
            continue;
        const uint32_t id = Word(instruction, index);
        if (const auto variable = walk.variables.find(id); variable != walk.variables.end()) {
            if (opcode == spv::OpLoad && index == 2)
                walk.loads[instruction.result_id] = variable->second;
            else
                walk.otherwise |= 1u << variable->second;
        } else if (const auto load = walk.loads.find(id); load != walk.loads.end()) {
            // The sampled image, then the coordinate, then the image operands' mask and their ids.
            const bool plain = opcode == spv::OpImageSampleImplicitLod && index == 2 &&
                               (instruction.num_operands == 4 ||
                                (instruction.num_operands == 6 && Word(instruction, 4) == spv::ImageOperandsBiasMask));
            (plain ? walk.read : walk.otherwise) |= 1u << load->second;
        }
    }
    return SPV_SUCCESS;
}

}  // namespace

bool FindPlainSamplerReads(const std::vector<uint32_t>& spirv, PlainSamplerReads& reads) {
    Walk walk;
    const spv_context context = spvContextCreate(SPV_ENV_UNIVERSAL_1_0);
    const spv_result_t parsed = spvBinaryParse(context, &walk, spirv.data(), spirv.size(), nullptr, Visit, nullptr);
    spvContextDestroy(context);
    if (parsed != SPV_SUCCESS)
        return false;
    reads = {};
    reads.units = walk.read & ~walk.otherwise;
    for (const auto& [id, unit] : walk.loads)
        if ((reads.units & (1u << unit)) != 0)
            reads.sampledValues[id] = unit;
    return true;
}

}  // namespace d3dx9
