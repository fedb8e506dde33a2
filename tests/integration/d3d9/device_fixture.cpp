#include "device_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "binkplay/device_and_movie.h"
#include "binkplay/frame_quad.h"
#include "binkplay/yuv_shaders.h"
#include "d3d9/d3d9_testing.h"

namespace {

HWND window = nullptr;
IDirect3DDevice9* device = nullptr;

HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000)); }

class SharedDeviceEnvironment : public testing::Environment {
public:
    void TearDown() override {
        if (device != nullptr) {
            // Unbound and released, every object made on the device has let go of it.
            device->SetPixelShader(nullptr);
            device->SetVertexDeclaration(nullptr);
            ReleaseYuvShaders();
            EXPECT_EQ(device->Release(), 0u) << "a resource still holds the device";
        }
        if (direct3DObject != nullptr)
            direct3DObject->Release();
        direct3DObject = nullptr;
        if (window != nullptr)
            DestroyWindow(window);
    }
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new SharedDeviceEnvironment);

}  // namespace

D3DPRESENT_PARAMETERS SystemPresentationRecord() {
    SetPresentationParameters();
    return presentationParameters;
}

HWND SharedWindow() {
    if (window == nullptr) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = TestInstance();
        windowClass.lpszClassName = "D3D9Test";
        RegisterClassA(&windowClass);
        window = CreateWindowExA(0, "D3D9Test", "D3D9 test", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                                 TestInstance(), nullptr);
    }
    return window;
}

IDirect3D9* SharedDirect3D() { return direct3DObject; }

IDirect3DDevice9* SharedDevice() {
    if (device == nullptr && SharedWindow() != nullptr && SharedDirect3D() != nullptr) {
        D3DPRESENT_PARAMETERS record = SystemPresentationRecord();
        if (FAILED(direct3DObject->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &record,
                                                &device)))
            device = nullptr;
    }
    return device;
}

std::vector<uint8_t> PresentAndRead(IDirect3DDevice9* target) {
    std::vector<uint8_t> rgba;
    EXPECT_EQ(target->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_TRUE(d3d9::RendererOf(target)->ReadBackBuffer(rgba));
    EXPECT_EQ(rgba.size(), size_t{kBackBufferWidth} * kBackBufferHeight * 4);
    rgba.resize(size_t{kBackBufferWidth} * kBackBufferHeight * 4);
    return rgba;
}

std::vector<uint8_t> DrawTexture(IDirect3DDevice9* target, IDirect3DTexture9* texture, D3DTEXTUREFILTERTYPE filter,
                                 float left, float top, float right, float bottom) {
    static const D3DVERTEXELEMENT9 kQuadElements[] = {
        {0, 0, D3DDECLTYPE_FLOAT4, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITIONT, 0},
        {0, 16, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
        D3DDECL_END(),
    };
    // The texel as it is, by way of the shader compiler: black with the texel as alpha for an A8 texture.
    static const char kTexelShader[] =
        "sampler s0 : register(s0); float4 main(float2 t : TEXCOORD0) : COLOR { return tex2D(s0, t); }";
    IDirect3DVertexDeclaration9* declaration = nullptr;
    EXPECT_EQ(target->CreateVertexDeclaration(kQuadElements, &declaration), D3D_OK);
    ID3DXBuffer* code = nullptr;
    EXPECT_EQ(D3DXCompileShader(kTexelShader, sizeof kTexelShader - 1, nullptr, nullptr, "main", "ps_2_0", 0, &code,
                                nullptr, nullptr),
              D3D_OK);
    IDirect3DPixelShader9* shader = nullptr;
    if (code != nullptr) {
        EXPECT_EQ(target->CreatePixelShader(static_cast<const DWORD*>(code->GetBufferPointer()), &shader), D3D_OK);
        code->Release();
    }
    target->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF808080, 1.0f, 0);
    target->BeginScene();
    target->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
    target->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    target->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    target->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    target->SetRenderState(D3DRS_ZENABLE, 0);
    target->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    target->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    target->SetTexture(0, texture);
    target->SetPixelShader(shader);
    target->SetVertexDeclaration(declaration);
    const float l = left, t = top, r = right, b = bottom;
    const QuadVertex quad[4] = {{l, t, 0, 1, 0, 0}, {r, t, 0, 1, 1, 0}, {l, b, 0, 1, 0, 1}, {r, b, 0, 1, 1, 1}};
    EXPECT_EQ(target->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(QuadVertex)), D3D_OK);
    target->SetTexture(0, nullptr);
    target->SetPixelShader(nullptr);
    target->SetVertexDeclaration(nullptr);
    target->EndScene();
    std::vector<uint8_t> rgba = PresentAndRead(target);
    if (shader != nullptr)
        shader->Release();
    if (declaration != nullptr)
        declaration->Release();
    return rgba;
}

Rgba PixelAt(const std::vector<uint8_t>& rgba, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * kBackBufferWidth + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::string FirstPixelOff(const std::vector<uint8_t>& rgba, Rgba expected, int tolerance, bool withAlpha) {
    for (int y = 0; y < kBackBufferHeight; ++y) {
        for (int x = 0; x < kBackBufferWidth; ++x) {
            const Rgba p = PixelAt(rgba, x, y);
            if (std::abs(p.r - expected.r) > tolerance || std::abs(p.g - expected.g) > tolerance ||
                std::abs(p.b - expected.b) > tolerance || (withAlpha && std::abs(p.a - expected.a) > tolerance))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is (" + std::to_string(p.r) +
                       ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " + std::to_string(p.a) +
                       "), expected (" + std::to_string(expected.r) + ", " + std::to_string(expected.g) + ", " +
                       std::to_string(expected.b) + ", " + std::to_string(expected.a) + ")";
        }
    }
    return "";
}
