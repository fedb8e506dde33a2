// Clearing, scenes and presenting: the back buffer is scaled onto the window with its shape kept.
#include <algorithm>

#include "d3d9/device.h"
#include "d3d9/presentation.h"

namespace d3d9_standin {

namespace {

float Channel(D3DCOLOR color, int shift) { return static_cast<float>((color >> shift) & 0xFFu) / 255.0f; }

}  // namespace

HRESULT Device::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 && !hasDepthStencil_)
        return D3DERR_INVALIDCALL;
    if ((count != 0 && rects == nullptr) || !Activate())
        return D3DERR_INVALIDCALL;
    BindBackBuffer();
    GLbitfield buffers = 0;
    if ((flags & D3DCLEAR_TARGET) != 0) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(Channel(color, 16), Channel(color, 8), Channel(color, 0), Channel(color, 24));
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    // A clear writes depth and stencil whatever the write states say.
    if ((flags & D3DCLEAR_ZBUFFER) != 0) {
        glDepthMask(GL_TRUE);
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & D3DCLEAR_STENCIL) != 0) {
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(stencil & 0xFFu));
        buffers |= GL_STENCIL_BUFFER_BIT;
    }
    if (count == 0) {
        glDisable(GL_SCISSOR_TEST);
        glClear(buffers);
        return D3D_OK;
    }
    // Rectangles are in back-buffer pixels from the top; GL counts rows from the bottom.
    glEnable(GL_SCISSOR_TEST);
    for (DWORD i = 0; i < count; ++i) {
        const LONG left = std::max<LONG>(rects[i].x1, 0);
        const LONG top = std::max<LONG>(rects[i].y1, 0);
        const LONG right = std::min<LONG>(rects[i].x2, static_cast<LONG>(width_));
        const LONG bottom = std::min<LONG>(rects[i].y2, static_cast<LONG>(height_));
        if (left >= right || top >= bottom)
            continue;
        glScissor(left, static_cast<GLint>(height_) - bottom, right - left, bottom - top);
        glClear(buffers);
    }
    glDisable(GL_SCISSOR_TEST);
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

HRESULT Device::Present(const RECT*, const RECT*, HWND, const RGNDATA*) {
    if (!Activate())
        return D3DERR_INVALIDCALL;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(sdlWindow_, &drawableWidth, &drawableHeight);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (drawableWidth > 0 && drawableHeight > 0) {
        const ScreenRect shown = FitKeepingShape(static_cast<int>(width_), static_cast<int>(height_),
                                                 drawableWidth, drawableHeight);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBlitFramebuffer(0, 0, static_cast<GLint>(width_), static_cast<GLint>(height_), shown.x, shown.y,
                          shown.x + shown.width, shown.y + shown.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    SDL_GL_SwapWindow(sdlWindow_);
    BindBackBuffer();
    return D3D_OK;
}

bool Device::ReadBackBuffer(std::vector<uint8_t>& rgba) {
    if (!Activate())
        return false;
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    rgba.resize(bottomUp.size());
    for (UINT row = 0; row < height_; ++row)
        std::copy_n(&bottomUp[(height_ - 1 - row) * rowBytes], rowBytes, &rgba[row * rowBytes]);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace d3d9_standin
