#include "binkplay/frame_textures.h"

#include "shell/variant_settings.h"

FrameTextureSet frameTextureSet = {};

namespace {

// The loops never pass the two entries, whatever count the decoder reports.
int UsableBufferCount(const FrameBufferDescriptor& descriptor) {
    return descriptor.bufferCount < MaxFrameBuffers ? descriptor.bufferCount : MaxFrameBuffers;
}

// The slot a texture's per-frame lock is published to; the variant decides where the chroma textures go.
PlaneIndex PublishedSlot(int plane) {
    if (variantSettings.chromaOrder == ChromaOrder::Swapped) {
        if (plane == PlaneCr)
            return PlaneCb;
        if (plane == PlaneCb)
            return PlaneCr;
    }
    return static_cast<PlaneIndex>(plane);
}

}  // namespace

bool CreatePlaneTexture(IDirect3DDevice9* device, UINT width, UINT height, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture9** texture, void** address, uint32_t* pitch) {
    IDirect3DTexture9* created = nullptr;
    if (FAILED(device->CreateTexture(width, height, 1, usage, format, pool, &created, nullptr))) {
        if (created != nullptr)
            created->Release();
        return false;
    }
    *texture = created;

    if (address != nullptr && pitch != nullptr) {
        D3DLOCKED_RECT lr;
        if (FAILED(created->LockRect(0, &lr, nullptr, 0)))
            return false;
        *pitch = static_cast<uint32_t>(lr.Pitch);
        *address = lr.pBits;
        created->UnlockRect(0);
    }
    return true;
}

bool CreateFrameTextures(IDirect3DDevice9* device, FrameTextureSet& set) {
    FrameBufferDescriptor& descriptor = set.descriptor;
    if (descriptor.bufferCount > MaxFrameBuffers) {
        ReleaseFrameTextures(set);
        return false;
    }

    for (int i = 0; i < descriptor.bufferCount; ++i) {
        IDirect3DTexture9** textures = set.entries[i].textures;
        PlaneSlot* slots = descriptor.buffers[i].planes;
        for (int plane = PlaneY; plane < PlaneCount; ++plane)
            textures[plane] = nullptr;

        for (int plane = PlaneY; plane < PlaneCount; ++plane) {
            if (slots[plane].allocate == 0)
                continue;
            const bool lumaSized = plane == PlaneY || plane == PlaneA;
            const UINT width = lumaSized ? descriptor.yaWidth : descriptor.chromaWidth;
            const UINT height = lumaSized ? descriptor.yaHeight : descriptor.chromaHeight;
            if (!CreatePlaneTexture(device, width, height, 0, D3DFMT_A8, D3DPOOL_MANAGED, &textures[plane],
                                    &slots[plane].address, &slots[plane].pitch)) {
                ReleaseFrameTextures(set);
                return false;
            }
        }
    }
    return true;
}

void LockFrameTextures(FrameTextureSet& set) {
    FrameBufferDescriptor& descriptor = set.descriptor;
    const uint32_t current = descriptor.currentIndex;
    const int count = UsableBufferCount(descriptor);

    for (int i = 0; i < count; ++i) {
        const DWORD flags = static_cast<uint32_t>(i) == current ? 0 : D3DLOCK_READONLY;
        for (int plane = PlaneY; plane < PlaneCount; ++plane) {
            IDirect3DTexture9* texture = set.entries[i].textures[plane];
            // A plane the decoder did not ask for has no texture to lock.
            if (texture == nullptr)
                continue;
            D3DLOCKED_RECT lr;
            if (FAILED(texture->LockRect(0, &lr, nullptr, flags)))
                continue;
            PlaneSlot& slot = descriptor.buffers[i].planes[PublishedSlot(plane)];
            slot.address = lr.pBits;
            slot.pitch = static_cast<uint32_t>(lr.Pitch);
        }
    }
}

void UnlockFrameTextures(FrameTextureSet& set) {
    FrameBufferDescriptor& descriptor = set.descriptor;
    const int count = UsableBufferCount(descriptor);

    for (int i = 0; i < count; ++i) {
        for (int plane = PlaneY; plane < PlaneCount; ++plane) {
            IDirect3DTexture9* texture = set.entries[i].textures[plane];
            if (texture != nullptr)
                texture->UnlockRect(0);
            // The A slot belongs to the decoder unless an A texture exists; Y, Cr and Cb are always cleared.
            if (texture != nullptr || plane != PlaneA)
                descriptor.buffers[i].planes[plane].address = nullptr;
        }
    }
}

void ReleaseFrameTextures(FrameTextureSet& set) {
    for (FrameTextures& entry : set.entries) {
        for (IDirect3DTexture9*& texture : entry.textures) {
            if (texture == nullptr)
                continue;
            texture->Release();
            texture = nullptr;
        }
    }
}
