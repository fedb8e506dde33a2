#include "d3d9/texture.h"

#include <atomic>

namespace d3d9 {

namespace {

// Rows start on 4-byte boundaries, as the platform's lockable textures do.
INT PitchOf(UINT width) { return static_cast<INT>((width + 3) & ~3u); }

// One count for every texture's versions, so that a copy of one texture is never current for another, though the
// GL may give the second the first one's name.
uint64_t NextVersion() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

Texture* Texture::Create(IDirect3DDevice9* device, Renderer& renderer, UINT width, UINT height, UINT levels,
                         DWORD usage, D3DFORMAT format, D3DPOOL pool) {
    if (width == 0 || height == 0 || levels != 1 || usage != D3DUSAGE_NONE || format != D3DFMT_A8 ||
        pool != D3DPOOL_MANAGED)
        return nullptr;
    const GLuint name = renderer.MakeAlphaTexture(width, height);
    return name == 0 ? nullptr : new Texture(device, renderer, name, width, height);
}

Texture::Texture(IDirect3DDevice9* device, Renderer& renderer, GLuint name, UINT width, UINT height)
    : device_(device),
      renderer_(renderer),
      name_(name),
      width_(width),
      height_(height),
      pitch_(PitchOf(width)),
      texels_(static_cast<size_t>(PitchOf(width)) * height, 0),
      version_(NextVersion()) {
    device_->AddRef();
}

Texture::~Texture() {
    renderer_.DeleteTexture(name_);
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
    writing_ = (flags & D3DLOCK_READONLY) == 0;
    locked_ = true;
    return D3D_OK;
}

HRESULT Texture::UnlockRect(UINT level) {
    if (level != 0 || !locked_)
        return D3DERR_INVALIDCALL;
    // A copy made before the lock, or under it, may lack what the lock wrote.
    if (writing_)
        version_ = NextVersion();
    locked_ = false;
    writing_ = false;
    return D3D_OK;
}

bool Texture::TexelsToUpload(AlphaTexels& texels) {
    if (CopyIsCurrent(uploadedVersion_))
        return false;
    texels = Texels();
    uploadedVersion_ = version_;
    return true;
}

}  // namespace d3d9
