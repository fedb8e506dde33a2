// One frame's clears and draws, kept in order with the states each draw saw, to be carried out later: onto
// the window at its own size when the frame is presented, or into the back buffer when its pixels are needed.
// Storage is kept from frame to frame, so recording allocates nothing once frames look alike.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "d3d9/draw_states.h"

namespace d3d9_standin {

struct ClearCommand {
    size_t firstRect;  // into the frame's rectangles
    DWORD rectCount;   // 0: the whole target
    DWORD flags;
    D3DCOLOR color;
    float z;
    DWORD stencil;
};

struct DrawCommand {
    DrawStates states;
    GLenum mode;
    GLsizei vertexCount;
    UINT stride;
    size_t firstVertexByte;  // into the frame's vertex bytes
};

class FrameCommands {
public:
    FrameCommands() = default;
    FrameCommands(const FrameCommands&) = delete;
    FrameCommands& operator=(const FrameCommands&) = delete;

    void RecordClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);
    void RecordDraw(const DrawStates& states, GLenum mode, GLsizei vertexCount, const void* vertices, UINT stride);

    bool Empty() const { return order_.empty(); }
    // Whether a command names the object (a texture, pixel shader or vertex declaration) as bound.
    bool Names(const void* object) const;
    void Forget();  // keeps the storage
    void Swap(FrameCommands& other) noexcept;

    // Calls executor.Clear(const ClearCommand&, const D3DRECT* rects) and executor.Draw(const DrawCommand&,
    // const void* vertices) in recorded order.
    template <typename Executor>
    void CarryOut(Executor& executor) const {
        size_t clear = 0;
        size_t draw = 0;
        for (const Kind kind : order_) {
            if (kind == Kind::Clear) {
                const ClearCommand& command = clears_[clear++];
                executor.Clear(command, rects_.data() + command.firstRect);
            } else {
                const DrawCommand& command = draws_[draw++];
                executor.Draw(command, vertexBytes_.data() + command.firstVertexByte);
            }
        }
    }

private:
    enum class Kind : uint8_t { Clear, Draw };

    std::vector<Kind> order_;
    std::vector<ClearCommand> clears_;
    std::vector<D3DRECT> rects_;
    std::vector<DrawCommand> draws_;
    std::vector<uint8_t> vertexBytes_;
};

}  // namespace d3d9_standin
