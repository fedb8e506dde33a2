// IDirect3DTexture9: one level of single-byte alpha texels kept in system memory, where locks point; the renderer
// copies them to a GL texture, the texture's own or one it shares with others (packed_planes.h), before the next
// draw that samples them after a writable lock.
#pragma once

#include <cstdint>
#include <vector>

#include "com/com_object.h"
#include "d3d9/d3d9_api.h"
#include "d3d9/renderer.h"

namespace d3d9 {

class Texture final : public com::ComObject<IDirect3DTexture9> {
public:
    // Null for anything but one level of D3DFMT_A8 in the managed pool without usage flags, or a size the
    // renderer cannot hold. Holds a reference to `device`, whose renderer it is made on.
    static Texture* Create(IDirect3DDevice9* device, Renderer& renderer, UINT width, UINT height, UINT levels,
                           DWORD usage, D3DFORMAT format, D3DPOOL pool);

    HRESULT LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

    GLuint Name() const { return name_; }
    AlphaTexels Texels() const { return {texels_.data(), pitch_, width_, height_}; }
    // Moves on as each writable lock ends; a copy made at a version is current while the version holds and no
    // writable lock is open.
    uint64_t Version() const { return version_; }
    bool CopyIsCurrent(uint64_t copiedVersion) const { return !writing_ && copiedVersion == version_; }
    // The texels, when the GL texture of the texture's own name may lack what a lock wrote since they were last
    // handed out for it; once handed out, that copy counts as current unless a lock is still open.
    bool TexelsToUpload(AlphaTexels& texels);

private:
    Texture(IDirect3DDevice9* device, Renderer& renderer, GLuint name, UINT width, UINT height);
    ~Texture() override;

    IDirect3DDevice9* device_;
    Renderer& renderer_;
    GLuint name_;
    UINT width_;
    UINT height_;
    INT pitch_;
    std::vector<BYTE> texels_;
    bool locked_ = false;
    bool writing_ = false;          // the open lock is a writable one
    uint64_t version_;              // never 0
    uint64_t uploadedVersion_ = 0;  // as the GL texture of the texture's own name holds it
};

}  // namespace d3d9
