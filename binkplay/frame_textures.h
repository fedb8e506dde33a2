// The frame texture set: one single-channel texture per plane of every decoder buffer, locked around each
// decode so that the decoder writes straight into texture memory.
#pragma once

#include "binkplay/bink_decoder.h"
#include "binkplay/direct3d9.h"

// One decoder buffer's textures in Y, Cr, Cb, A order; null where the plane does not exist.
struct FrameTextures {
    IDirect3DTexture9* textures[PlaneCount];
};

struct FrameTextureSet {
    FrameBufferDescriptor descriptor;        // filled by the decoder; plane addresses and pitches written here
    FrameTextures entries[MaxFrameBuffers];  // entry i belongs to decoder buffer i
};

extern FrameTextureSet frameTextureSet;

// Creates one texture and, when address and pitch are given, publishes its memory through a first lock.
bool CreatePlaneTexture(IDirect3DDevice9* device, UINT width, UINT height, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture9** texture, void** address, uint32_t* pitch);

// Creates the textures of every plane the decoder asks for; on any failure releases the whole set.
bool CreateFrameTextures(IDirect3DDevice9* device, FrameTextureSet& set);

// Locks every texture and publishes the addresses in the descriptor, the current buffer writable.
void LockFrameTextures(FrameTextureSet& set);

// Unlocks every texture and clears the published addresses.
void UnlockFrameTextures(FrameTextureSet& set);

void ReleaseFrameTextures(FrameTextureSet& set);
