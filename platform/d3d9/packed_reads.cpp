#include "d3d9/packed_reads.h"

#include <algorithm>
#include <string>

#include "d3d9/plane_textures.h"
#include "d3d9/texture.h"

namespace d3d9 {

namespace {

// A movie's two frame buffers with an alpha plane each make four groups, a draw at most eight; beyond this the
// least recently drawn with go.
constexpr size_t kMostPackedTextures = 16;

}  // namespace

const ShaderProgram* PackedReads::Program(const ShaderProgram& base, const PackingPlan& plan) {
    for (const Variant& variant : variants_)
        if (variant.base == base.Name() && variant.plan == plan)
            return variant.program.get();
    std::string log;
    std::unique_ptr<ShaderProgram> program = ShaderProgram::Build(base.Source(), log, plan);
    variants_.push_back({base.Name(), plan, std::move(program)});
    return variants_.back().program.get();
}

GLuint PackedReads::TextureOf(Texture* const* members, int count, std::vector<uint32_t>& words) {
    const auto same = [&](const Packed& packed) {
        return packed.count == count &&
               std::equal(members, members + count, packed.members,
                          [](const Texture* member, GLuint name) { return member->Name() == name; });
    };
    auto found = std::find_if(textures_.begin(), textures_.end(), same);
    if (found != textures_.end()) {
        std::rotate(found, found + 1, textures_.end());
        found = textures_.end() - 1;
    } else {
        if (textures_.size() == kMostPackedTextures) {
            Delete(textures_.front());
            textures_.erase(textures_.begin());
        }
        Packed packed{};
        packed.count = count;
        for (int place = 0; place < count; ++place) {
            packed.members[place] = members[place]->Name();
            packed.versions[place] = 0;  // no version: nothing copied yet
        }
        const AlphaTexels size = members[0]->Texels();
        packed.texture = MakePlanesTexture(size.width, size.height);
        textures_.push_back(packed);
        found = textures_.end() - 1;
    }
    bool current = true;
    for (int place = 0; place < count; ++place)
        current = current && members[place]->CopyIsCurrent(found->versions[place]);
    if (!current) {
        AlphaTexels planes[kPlanesPerTexture] = {};
        for (int place = 0; place < count; ++place) {
            found->versions[place] = members[place]->Version();
            planes[place] = members[place]->Texels();
        }
        UploadPlanes(found->texture, planes, count, words);
    }
    return found->texture;
}

void PackedReads::Delete(const Variant& variant) {
    if (variant.program != nullptr)
        glDeleteProgram(variant.program->Name());
}

void PackedReads::Delete(const Packed& packed) { glDeleteTextures(1, &packed.texture); }

void PackedReads::ForgetProgram(GLuint base) {
    std::erase_if(variants_, [&](const Variant& variant) {
        if (variant.base != base)
            return false;
        Delete(variant);
        return true;
    });
}

void PackedReads::ForgetTexture(GLuint member) {
    std::erase_if(textures_, [&](const Packed& packed) {
        if (std::find(packed.members, packed.members + packed.count, member) == packed.members + packed.count)
            return false;
        Delete(packed);
        return true;
    });
}

void PackedReads::DeleteAll() {
    for (const Variant& variant : variants_)
        Delete(variant);
    for (const Packed& packed : textures_)
        Delete(packed);
    variants_.clear();
    textures_.clear();
}

}  // namespace d3d9
