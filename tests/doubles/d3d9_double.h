// A recording double of Direct3D 9: the Direct3D object, devices, textures backed by real memory, vertex
// declarations and pixel shaders. Every call is journaled with its arguments (out-parameters excepted),
// methods with their object first; failures are scripted by call number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "binkplay/direct3d9.h"
#include "journal.h"

namespace doubles {

// Float arguments journaled as one list, "{a, b, c}": shader constants and vertex data.
struct Floats {
    std::vector<float> values;
};
std::string FormatArg(const Floats& floats);

struct D3d9Double {
    // Script. Call numbers count from 1 since the last reset.
    bool direct3DCreateYieldsNull = false;
    bool createDeviceFails = false;
    int failingTextureCreation = 0;           // this CreateTexture call fails; 0 for none
    bool failedTextureStillReturned = false;  // ... and hands a texture back all the same
    std::vector<int> failingLocks;            // these LockRect calls, over all textures, fail
    bool declarationFails = false;
    std::vector<int> failingShaderCreations;  // these CreatePixelShader calls fail

    // What happened.
    std::vector<IDirect3D9*> direct3DObjects;
    std::vector<IDirect3DDevice9*> devices;
    std::optional<D3DPRESENT_PARAMETERS> presentation;  // as CreateDevice received it
    std::vector<IDirect3DTexture9*> textures;           // every texture created, failed ones included
    int textureCreations = 0;
    int lockCalls = 0;
    std::vector<IDirect3DVertexDeclaration9*> declarations;
    std::vector<IDirect3DPixelShader9*> pixelShaders;
    int shaderCreations = 0;
};

// Constant-initialized, so that the start-up initializer may use it before any dynamic initialization.
extern constinit D3d9Double d3d9;

void ResetD3d9();

// What a texture is and holds; its memory is what LockRect hands out.
struct TextureState {
    UINT width = 0;
    UINT height = 0;
    UINT levels = 0;
    DWORD usage = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    D3DPOOL pool = D3DPOOL_DEFAULT;
    INT pitch = 0;  // wider than a row, as drivers pad them
    std::vector<uint8_t> memory;
    bool locked = false;
    DWORD lockFlags = 0;
};
const TextureState& StateOf(IDirect3DTexture9* texture);

// True when the bytes lie in a texture that is locked without the read-only flag.
bool IsLockedForWriting(const void* address, size_t bytes);

// Calls a real platform object would refuse or crash on: use after the last Release, locking twice, ...
std::vector<std::string>& GraphicsMisuse();

// The reference count of a fake made by the graphics doubles; 0 once released.
ULONG ReferencesOf(const void* object);

// A device made outside the journal, for tests of code that is handed one.
IDirect3DDevice9* MakeTestDevice();

// The SDK versions Direct3DCreate9 received before the first reset, i.e. before any test began.
const std::vector<UINT>& Direct3DCreatedAtStartUp();

}  // namespace doubles
