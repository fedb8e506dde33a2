#include "d3d9_double.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

#include "fake_com_object.h"

namespace doubles {

constinit D3d9Double d3d9;

namespace {

int& ResetCount() {
    static int count = 0;
    return count;
}

std::vector<UINT>& StartUpVersions() {
    static std::vector<UINT> versions;
    return versions;
}

bool Listed(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

std::string FormatElements(const D3DVERTEXELEMENT9* elements) {
    std::string text;
    for (const D3DVERTEXELEMENT9* e = elements;; ++e) {
        if (!text.empty())
            text += ", ";
        text += "{" + std::to_string(e->Stream) + ", " + std::to_string(e->Offset) + ", " + std::to_string(e->Type) +
                ", " + std::to_string(e->Method) + ", " + std::to_string(e->Usage) + ", " +
                std::to_string(e->UsageIndex) + "}";
        if (e->Stream == 0xFF)
            return text;
    }
}

struct FakeTexture final : FakeComObject<IDirect3DTexture9> {
    TextureState state;

    HRESULT LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) override {
        Record(Call("LockRect", static_cast<const void*>(this), level, rect, flags));
        CheckAlive("LockRect");
        if (Listed(d3d9.failingLocks, ++d3d9.lockCalls))
            return D3DERR_INVALIDCALL;
        if (level >= state.levels || state.locked) {
            GraphicsMisuse().push_back("LockRect on a locked texture or a missing level");
            return D3DERR_INVALIDCALL;
        }
        state.locked = true;
        state.lockFlags = flags;
        lockedRect->Pitch = state.pitch;
        lockedRect->pBits = state.memory.data();
        return D3D_OK;
    }

    HRESULT UnlockRect(UINT level) override {
        Record(Call("UnlockRect", static_cast<const void*>(this), level));
        CheckAlive("UnlockRect");
        if (level >= state.levels || !state.locked) {
            GraphicsMisuse().push_back("UnlockRect on a texture that is not locked");
            return D3DERR_INVALIDCALL;
        }
        state.locked = false;
        return D3D_OK;
    }
};

struct FakeVertexDeclaration final : FakeComObject<IDirect3DVertexDeclaration9> {};

struct FakePixelShader final : FakeComObject<IDirect3DPixelShader9> {};

struct FakeDevice final : FakeComObject<IDirect3DDevice9> {
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, HANDLE* sharedHandle) override;

    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** declaration) override {
        Record("CreateVertexDeclaration(" + FormatElements(elements) + ")");
        CheckAlive("CreateVertexDeclaration");
        if (d3d9.declarationFails) {
            *declaration = nullptr;
            return D3DERR_INVALIDCALL;
        }
        *declaration = MakeDeclaration();
        d3d9.declarations.push_back(*declaration);
        return D3D_OK;
    }

    HRESULT CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader) override {
        Record(Call("CreatePixelShader", static_cast<const void*>(function)));
        CheckAlive("CreatePixelShader");
        if (Listed(d3d9.failingShaderCreations, ++d3d9.shaderCreations)) {
            *shader = nullptr;
            return D3DERR_INVALIDCALL;
        }
        *shader = MakePixelShader();
        d3d9.pixelShaders.push_back(*shader);
        return D3D_OK;
    }

    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override {
        Record(Call("Clear", count, rects, flags, color, z, stencil));
        CheckAlive("Clear");
        return D3D_OK;
    }
    HRESULT BeginScene() override {
        Record(Call("BeginScene"));
        CheckAlive("BeginScene");
        return D3D_OK;
    }
    HRESULT EndScene() override {
        Record(Call("EndScene"));
        CheckAlive("EndScene");
        return D3D_OK;
    }
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                    const RGNDATA* dirtyRegion) override {
        Record(Call("Present", sourceRect, destRect, destWindowOverride, static_cast<const void*>(dirtyRegion)));
        CheckAlive("Present");
        return D3D_OK;
    }

    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override {
        Record(Call("SetSamplerState", sampler, type, value));
        CheckAlive("SetSamplerState");
        return D3D_OK;
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
        Record(Call("SetRenderState", state, value));
        CheckAlive("SetRenderState");
        return D3D_OK;
    }
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override {
        Record(Call("SetTexture", stage, static_cast<const void*>(texture)));
        CheckAlive("SetTexture");
        return D3D_OK;
    }
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override {
        Record(Call("SetPixelShader", static_cast<const void*>(shader)));
        CheckAlive("SetPixelShader");
        return D3D_OK;
    }
    HRESULT SetPixelShaderConstantF(UINT startRegister, const float* data, UINT vector4fCount) override {
        Record(Call("SetPixelShaderConstantF", startRegister, Floats{{data, data + 4 * vector4fCount}}, vector4fCount));
        CheckAlive("SetPixelShaderConstantF");
        return D3D_OK;
    }
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override {
        Record(Call("SetVertexDeclaration", static_cast<const void*>(declaration)));
        CheckAlive("SetVertexDeclaration");
        return D3D_OK;
    }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE primitiveType, UINT primitiveCount, const void* vertexData,
                            UINT vertexStride) override {
        const UINT vertexCount = primitiveType == D3DPT_TRIANGLESTRIP  ? primitiveCount + 2
                                 : primitiveType == D3DPT_TRIANGLELIST ? 3 * primitiveCount
                                                                       : 0;
        // The vertices are read from the caller's memory during the call, as the platform does.
        std::vector<float> values(vertexCount * vertexStride / sizeof(float));
        std::memcpy(values.data(), vertexData, values.size() * sizeof(float));
        Record(Call("DrawPrimitiveUP", primitiveType, primitiveCount, Floats{values}, vertexStride));
        CheckAlive("DrawPrimitiveUP");
        return D3D_OK;
    }

    static IDirect3DVertexDeclaration9* MakeDeclaration();
    static IDirect3DPixelShader9* MakePixelShader();
};

struct FakeDirect3D final : FakeComObject<IDirect3D9> {
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* presentationParameters, IDirect3DDevice9** returnedDevice) override;
};

// Every fake lives until the process ends; deques keep their addresses while they grow.
std::deque<FakeTexture>& Textures() {
    static std::deque<FakeTexture> textures;
    return textures;
}
std::deque<FakeDevice>& Devices() {
    static std::deque<FakeDevice> devices;
    return devices;
}
std::deque<FakeDirect3D>& Direct3DObjects() {
    static std::deque<FakeDirect3D> objects;
    return objects;
}

IDirect3DVertexDeclaration9* FakeDevice::MakeDeclaration() {
    static std::deque<FakeVertexDeclaration> declarations;
    return &declarations.emplace_back();
}

IDirect3DPixelShader9* FakeDevice::MakePixelShader() {
    static std::deque<FakePixelShader> shaders;
    return &shaders.emplace_back();
}

HRESULT FakeDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture9** texture, HANDLE* sharedHandle) {
    Record(Call("CreateTexture", width, height, levels, usage, format, pool, sharedHandle));
    CheckAlive("CreateTexture");
    const bool fails = ++d3d9.textureCreations == d3d9.failingTextureCreation;
    // A zero-sized texture is refused by the platform as well.
    if ((fails && !d3d9.failedTextureStillReturned) || width == 0 || height == 0) {
        *texture = nullptr;
        return D3DERR_INVALIDCALL;
    }

    FakeTexture& made = Textures().emplace_back();
    made.state.width = width;
    made.state.height = height;
    made.state.levels = levels;
    made.state.usage = usage;
    made.state.format = format;
    made.state.pool = pool;
    made.state.pitch = static_cast<INT>((width + 16 + 15) / 16 * 16);
    made.state.memory.assign(static_cast<size_t>(made.state.pitch) * height, 0);
    *texture = &made;
    d3d9.textures.push_back(&made);
    return fails ? D3DERR_OUTOFVIDEOMEMORY : D3D_OK;
}

HRESULT FakeDirect3D::CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags,
                                   D3DPRESENT_PARAMETERS* presentationParameters, IDirect3DDevice9** returnedDevice) {
    Record(Call("CreateDevice", adapter, deviceType, focusWindow, behaviorFlags,
                static_cast<const void*>(presentationParameters)));
    CheckAlive("CreateDevice");
    d3d9.presentation = *presentationParameters;
    if (d3d9.createDeviceFails) {
        *returnedDevice = nullptr;
        return D3DERR_NOTAVAILABLE;
    }
    *returnedDevice = &Devices().emplace_back();
    d3d9.devices.push_back(*returnedDevice);
    return D3D_OK;
}

std::map<const void*, const ULONG*>& References() {
    static std::map<const void*, const ULONG*> references;
    return references;
}

}  // namespace

std::vector<std::string>& GraphicsMisuse() {
    static std::vector<std::string> misuse;
    return misuse;
}

ULONG ReferencesOf(const void* object) {
    const auto found = References().find(object);
    return found == References().end() ? 0 : *found->second;
}

void detail::RegisterFake(const void* object, const ULONG* references) { References()[object] = references; }

std::string FormatArg(const Floats& floats) {
    std::string text = "{";
    for (size_t i = 0; i < floats.values.size(); ++i)
        text += (i == 0 ? "" : ", ") + FormatArg(floats.values[i]);
    return text + "}";
}

void ResetD3d9() {
    ++ResetCount();
    d3d9 = D3d9Double{};
    GraphicsMisuse().clear();
}

const TextureState& StateOf(IDirect3DTexture9* texture) { return static_cast<FakeTexture*>(texture)->state; }

bool IsLockedForWriting(const void* address, size_t bytes) {
    const auto* begin = static_cast<const uint8_t*>(address);
    for (const FakeTexture& texture : Textures()) {
        const TextureState& s = texture.state;
        if (!s.locked || (s.lockFlags & D3DLOCK_READONLY) != 0)
            continue;
        if (begin >= s.memory.data() && begin + bytes <= s.memory.data() + s.memory.size())
            return true;
    }
    return false;
}

IDirect3DDevice9* MakeTestDevice() { return &Devices().emplace_back(); }

const std::vector<UINT>& Direct3DCreatedAtStartUp() { return StartUpVersions(); }

}  // namespace doubles

using namespace doubles;

extern "C" IDirect3D9* WINAPI Direct3DCreate9(UINT sdkVersion) {
    Record(Call("Direct3DCreate9", sdkVersion));
    if (ResetCount() == 0)
        StartUpVersions().push_back(sdkVersion);
    if (d3d9.direct3DCreateYieldsNull)
        return nullptr;
    IDirect3D9* made = &Direct3DObjects().emplace_back();
    d3d9.direct3DObjects.push_back(made);
    return made;
}
