// The GL objects a packed draw needs (packed_planes.h): per program and plan, the program with its reads defined so;
// per group of alpha textures, the texture holding their planes, brought up to date when one of them has changed.
// Every call needs the renderer's context current.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "d3d9/packed_planes.h"
#include "d3d9/shader_program.h"

namespace d3d9 {

class Texture;

class PackedReads {
public:
    PackedReads() = default;
    PackedReads(const PackedReads&) = delete;
    PackedReads& operator=(const PackedReads&) = delete;

    // Null when the GL does not take the program so defined; the draw then reads each texture of its own.
    const ShaderProgram* Program(const ShaderProgram& base, const PackingPlan& plan);
    // The texture holding the planes of `members`, in order, all of one size; `words` is room to pack them in.
    GLuint TextureOf(Texture* const* members, int count, std::vector<uint32_t>& words);

    // What was made from a program or a texture about to be deleted goes with it.
    void ForgetProgram(GLuint base);
    void ForgetTexture(GLuint member);
    void DeleteAll();

private:
    struct Variant {
        GLuint base;
        PackingPlan plan;
        std::unique_ptr<ShaderProgram> program;  // null: refused
    };
    struct Packed {
        GLuint members[kPlanesPerTexture];
        uint64_t versions[kPlanesPerTexture];
        int count;
        GLuint texture;
    };
    static void Delete(const Variant& variant);
    static void Delete(const Packed& packed);

    std::vector<Variant> variants_;
    std::vector<Packed> textures_;  // the least recently drawn with first
};

}  // namespace d3d9
