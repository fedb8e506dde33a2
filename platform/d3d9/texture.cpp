#include "d3d9/texture.h"

#include "d3d9/device.h"

namespace d3d9_standin {

namespace {

// Rows start on 4-byte boundaries, as the platform's lockable textures do.
INT PitchOf(UINT width) { return static_cast<INT>((width + 3) & ~3u); }

}  // namespace

Texture* Texture::Create(Device* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                         D3DPOOL pool) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (width == 0 || height == 0 || width > static_cast<UINT>(maxSide) || height > static_cast<UINT>(maxSide))
        return nullptr;
    if (levels != 1 || usage != D3DUSAGE_NONE || format != D3DFMT_A8 || pool != D3DPOOL_MANAGED)
        return nullptr;
    return new Texture(device, width, height);
}

Texture::Texture(Device* device, UINT width, UINT height)
    : device_(device),
      width_(width),
      height_(height),
      pitch_(PitchOf(width)),
      texels_(static_cast<size_t>(PitchOf(width)) * height, 0) {
    device_->AddRef();
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    // Four bytes a texel, (0, 0, 0, a) as an A8 texel samples, though only one is used: llvmpipe filters
    // four-byte texels far faster than one-byte ones, and a frame drawn at screen size takes three filtered
    // reads a pixel.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

Texture::~Texture() {
    device_->ObjectGoing(this);
    if (device_->Activate())
        glDeleteTextures(1, &name_);
    device_->Release();
}

HRESULT Texture::LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) {
    if (level != 0 || lockedRect == nullptr || locked_)
        return D3DERR_INVALIDCALL;
    size_t offset = 0;
    if (rect != nullptr) {
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
            static_cast<UINT>(rect->right) > width_ || static_cast<UINT>(rect->bottom) > height_)
            return D3DERR_INVALIDCALL;
        offset = static_cast<size_t>(rect->top) * static_cast<size_t>(pitch_) + static_cast<size_t>(rect->left);
    }
    lockedRect->Pitch = pitch_;
    lockedRect->pBits = texels_.data() + offset;
    if ((flags & D3DLOCK_READONLY) == 0) {
        device_->TextureChanging(this);
        dirty_ = true;
    }
    locked_ = true;
    return D3D_OK;
}

HRESULT Texture::UnlockRect(UINT level) {
    if (level != 0 || !locked_)
        return D3DERR_INVALIDCALL;
    locked_ = false;
    return D3D_OK;
}

void Texture::BindForDrawing() {
    glBindTexture(GL_TEXTURE_2D, name_);
    if (!dirty_)
        return;
    // Widened here rather than by the GL, which converts a byte at a time.
    uint32_t* const words = device_->UploadWords(static_cast<size_t>(width_) * height_);
    for (UINT row = 0; row < height_; ++row) {
        const BYTE* from = &texels_[static_cast<size_t>(row) * static_cast<size_t>(pitch_)];
        uint32_t* to = words + static_cast<size_t>(row) * width_;
        for (UINT column = 0; column < width_; ++column)
            to[column] = static_cast<uint32_t>(from[column]) << 24;
    }
    // Alpha in the top byte of each word, whatever the machine's byte order.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), GL_RGBA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, words);
    // Still locked: the texels may change again before the unlock.
    dirty_ = locked_;
}

}  // namespace d3d9_standin
