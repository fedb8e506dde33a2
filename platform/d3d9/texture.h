// IDirect3DTexture9: one level of single-byte alpha texels kept in system memory, where locks point, and
// copied, widened to four bytes, to a GL texture before the next draw that samples it after a writable lock.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "com/com_object.h"
#include "d3d9/d3d9.h"

namespace d3d9_standin {

class Device;

class Texture final : public com_standin::ComObject<IDirect3DTexture9> {
public:
    // Null for anything but one level of D3DFMT_A8 in the managed pool without usage flags.
    static Texture* Create(Device* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                           D3DPOOL pool);

    HRESULT LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

    // Binds the GL texture to the active unit, uploading first when the texels changed since the last use.
    void BindForDrawing();

private:
    Texture(Device* device, UINT width, UINT height);
    ~Texture() override;

    Device* device_;
    UINT width_;
    UINT height_;
    INT pitch_;
    std::vector<BYTE> texels_;
    GLuint name_ = 0;
    bool locked_ = false;
    bool dirty_ = true;
};

}  // namespace d3d9_standin
