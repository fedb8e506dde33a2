#include "d3d9/frame_commands.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace d3d9_standin {

bool ReadsOnlyTargetColour(const RenderStates& states) {
    const auto readsTargetAlpha = [](DWORD blend) {
        return blend == D3DBLEND_DESTALPHA || blend == D3DBLEND_INVDESTALPHA;
    };
    return !states.zEnable && (!states.alphaBlendEnable || (!readsTargetAlpha(states.sourceBlend) &&
                                                            !readsTargetAlpha(states.destinationBlend)));
}

void FrameCommands::RecordClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                                DWORD stencil) {
    clears_.push_back({rects_.size(), count, flags, color, z, stencil});
    rects_.insert(rects_.end(), rects, rects + count);
    order_.push_back(Kind::Clear);
}

void FrameCommands::RecordDraw(const DrawStates& states, GLenum mode, GLsizei vertexCount, const void* vertices,
                               UINT stride) {
    const size_t bytes = static_cast<size_t>(vertexCount) * stride;
    const size_t first = vertexBytes_.size();
    vertexBytes_.resize(first + bytes);
    std::memcpy(vertexBytes_.data() + first, vertices, bytes);
    draws_.push_back({states, mode, vertexCount, stride, first});
    order_.push_back(Kind::Draw);
}

bool FrameCommands::Names(const void* object) const {
    return std::any_of(draws_.begin(), draws_.end(), [object](const DrawCommand& draw) {
        const DrawStates& states = draw.states;
        return states.pixelShader == object || states.declaration == object ||
               std::find(std::begin(states.textures), std::end(states.textures), object) != std::end(states.textures);
    });
}

void FrameCommands::Forget() {
    order_.clear();
    clears_.clear();
    rects_.clear();
    draws_.clear();
    vertexBytes_.clear();
}

void FrameCommands::Swap(FrameCommands& other) noexcept {
    order_.swap(other.order_);
    clears_.swap(other.clears_);
    rects_.swap(other.rects_);
    draws_.swap(other.draws_);
    vertexBytes_.swap(other.vertexBytes_);
}

}  // namespace d3d9_standin
