// Clearing, scenes and presenting, with the frame kept as commands or drawn into the back buffer; the back
// buffer's shape is kept on the window, the rest of it black.
#include <algorithm>
#include <cmath>

#include "d3d9/device.h"

namespace d3d9_standin {

namespace {

float Channel(D3DCOLOR color, int shift) { return static_cast<float>((color >> shift) & 0xFFu) / 255.0f; }

GLint Scaled(LONG pixels, int size, UINT backBufferSize) {
    return static_cast<GLint>(std::lround(static_cast<double>(pixels) * size / backBufferSize));
}

// Top-down RGBA rows of the bound read framebuffer.
bool ReadRows(GLsizei width, GLsizei height, std::vector<uint8_t>& rgba) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (GLsizei row = 0; row < height; ++row)
        std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - row) * rowBytes], rowBytes,
                    &rgba[static_cast<size_t>(row) * rowBytes]);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace

void Device::ClearOn(const Target& target, const ClearCommand& clear, const D3DRECT* rects) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    GLbitfield buffers = 0;
    if ((clear.flags & D3DCLEAR_TARGET) != 0) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(Channel(clear.color, 16), Channel(clear.color, 8), Channel(clear.color, 0),
                     Channel(clear.color, 24));
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    // A clear writes depth and stencil whatever the write states say. The window holds neither of the
    // device's: the draws kept for it read neither.
    const bool backBuffer = target.framebuffer == framebuffer_;
    if (backBuffer && (clear.flags & D3DCLEAR_ZBUFFER) != 0) {
        glDepthMask(GL_TRUE);
        glClearDepth(std::clamp(clear.z, 0.0f, 1.0f));
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if (backBuffer && (clear.flags & D3DCLEAR_STENCIL) != 0) {
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(clear.stencil & 0xFFu));
        buffers |= GL_STENCIL_BUFFER_BIT;
    }
    if (buffers == 0)
        return;
    const ScreenRect& area = target.area;
    glEnable(GL_SCISSOR_TEST);
    if (clear.rectCount == 0) {
        glScissor(area.x, area.y, area.width, area.height);
        glClear(buffers);
    }
    // Rectangles are in back-buffer pixels from the top; GL counts rows from the bottom.
    for (DWORD i = 0; i < clear.rectCount; ++i) {
        const LONG left = std::max<LONG>(rects[i].x1, 0);
        const LONG top = std::max<LONG>(rects[i].y1, 0);
        const LONG right = std::min<LONG>(rects[i].x2, static_cast<LONG>(width_));
        const LONG bottom = std::min<LONG>(rects[i].y2, static_cast<LONG>(height_));
        if (left >= right || top >= bottom)
            continue;
        const GLint x = area.x + Scaled(left, area.width, width_);
        const GLint y = area.y + Scaled(static_cast<LONG>(height_) - bottom, area.height, height_);
        glScissor(x, y, area.x + Scaled(right, area.width, width_) - x,
                  area.y + Scaled(static_cast<LONG>(height_) - top, area.height, height_) - y);
        glClear(buffers);
    }
    glDisable(GL_SCISSOR_TEST);
}

void Device::CarryOut(const FrameCommands& commands, const Target& target) {
    struct Executor {
        Device& device;
        const Target& target;
        void Clear(const ClearCommand& clear, const D3DRECT* rects) { device.ClearOn(target, clear, rects); }
        void Draw(const DrawCommand& draw, const void* vertices) {
            device.DrawOn(target, draw.states, draw.mode, draw.vertexCount, vertices, draw.stride);
        }
    } executor{*this, target};
    commands.CarryOut(executor);
}

void Device::CatchUpBackBuffer() {
    if (!backBufferBehind_)
        return;
    CarryOut(presented_, BackBuffer());
    backBufferBehind_ = false;
}

void Device::DrawIntoBackBuffer() {
    if (frameState_ == FrameState::Drawn)
        return;
    // Depth and stencil carry over from earlier frames, so the back buffer catches up first.
    CatchUpBackBuffer();
    if (frameState_ == FrameState::Kept) {
        CarryOut(frame_, BackBuffer());
        frame_.Forget();
    }
    frameState_ = FrameState::Drawn;
}

HRESULT Device::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 && !hasDepthStencil_)
        return D3DERR_INVALIDCALL;
    if ((count != 0 && rects == nullptr) || !Activate())
        return D3DERR_INVALIDCALL;
    // Only a frame that starts over the whole target leaves nothing of the back buffer to be seen.
    if (frameState_ == FrameState::Open && count == 0 && (flags & D3DCLEAR_TARGET) != 0)
        frameState_ = FrameState::Kept;
    if (frameState_ == FrameState::Kept) {
        frame_.RecordClear(count, rects, flags, color, z, stencil);
        return D3D_OK;
    }
    DrawIntoBackBuffer();
    ClearOn(BackBuffer(), {0, count, flags, color, z, stencil}, rects);
    return D3D_OK;
}

HRESULT Device::BeginScene() {
    if (inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT Device::EndScene() {
    if (!inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = false;
    return D3D_OK;
}

void Device::PresentKeptFrame() {
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(sdlWindow_, &drawableWidth, &drawableHeight);
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        DrawIntoBackBuffer();
        PresentBackBuffer();
        return;
    }
    const ScreenRect shown =
        FitKeepingShape(static_cast<int>(width_), static_cast<int>(height_), drawableWidth, drawableHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (shown.width != drawableWidth || shown.height != drawableHeight) {
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    CarryOut(frame_, {0, shown});
    SDL_GL_SwapWindow(sdlWindow_);
    presented_.Swap(frame_);
    frame_.Forget();
    backBufferBehind_ = true;
    presentedExact_ = true;
}

void Device::PresentBackBuffer() {
    CatchUpBackBuffer();
    const Target backBuffer = BackBuffer();
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(sdlWindow_, &drawableWidth, &drawableHeight);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (drawableWidth > 0 && drawableHeight > 0) {
        const ScreenRect shown =
            FitKeepingShape(static_cast<int>(width_), static_cast<int>(height_), drawableWidth, drawableHeight);
        if (shown.width != drawableWidth || shown.height != drawableHeight) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer.framebuffer);
        glBlitFramebuffer(0, 0, static_cast<GLint>(width_), static_cast<GLint>(height_), shown.x, shown.y,
                          shown.x + shown.width, shown.y + shown.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    SDL_GL_SwapWindow(sdlWindow_);
    presented_.Forget();
}

HRESULT Device::Present(const RECT*, const RECT*, HWND, const RGNDATA*) {
    if (!Activate())
        return D3DERR_INVALIDCALL;
    if (frameState_ == FrameState::Kept)
        PresentKeptFrame();
    else
        PresentBackBuffer();
    frameState_ = FrameState::Open;
    return D3D_OK;
}

void Device::TextureChanging(const Texture* texture) {
    if (!Activate())
        return;
    if (frameState_ == FrameState::Kept && frame_.Names(texture))
        DrawIntoBackBuffer();
    if (backBufferBehind_ && presented_.Names(texture))
        presentedExact_ = false;
}

void Device::ObjectGoing(const void* object) {
    if (!Activate()) {
        // Nothing can be drawn once the window is gone; only no command may outlive what it names.
        if (frame_.Names(object) || presented_.Names(object)) {
            frame_.Forget();
            presented_.Forget();
            frameState_ = FrameState::Open;
            backBufferBehind_ = false;
        }
        return;
    }
    if (frameState_ == FrameState::Kept && frame_.Names(object))
        DrawIntoBackBuffer();
    if (presented_.Names(object)) {
        CatchUpBackBuffer();
        presented_.Forget();
    }
}

bool Device::ReadBackBuffer(std::vector<uint8_t>& rgba) {
    if (!Activate())
        return false;
    if (frameState_ == FrameState::Kept)
        DrawIntoBackBuffer();
    else if (backBufferBehind_ && !presentedExact_)
        return false;
    CatchUpBackBuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, BackBuffer().framebuffer);
    return ReadRows(static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), rgba);
}

}  // namespace d3d9_standin
