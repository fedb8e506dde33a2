// Making the device: the system's record gives a full-screen device; a record that cannot be honoured
// gives a negative result and no device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "d3d9/d3d9_testing.h"
#include "device_fixture.h"
#include "user32/sdl_window.h"

namespace {

TEST(DeviceCreation, TheSystemsRecordMakesTheWindowFullScreenOnTheDesktop) {
    ASSERT_NE(SharedDevice(), nullptr);
    SDL_Window* window = user32::SdlWindowOf(SharedWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN, 0u);
    SDL_DisplayMode desktop = {};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    int width = 0;
    int height = 0;
    // The window manager takes a moment to grant full screen.
    for (int i = 0; i < 100 && (width != desktop.w || height != desktop.h); ++i) {
        user32::PumpSdlEvents();
        SDL_GL_GetDrawableSize(window, &width, &height);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(width, desktop.w);
    EXPECT_EQ(height, desktop.h);
}

TEST(DeviceCreation, ARecordItCannotHonourGivesANegativeResultAndNoDevice) {
    struct Case {
        const char* what;
        void (*change)(D3DPRESENT_PARAMETERS&);
    };
    const Case cases[] = {
        {"16-bit back buffer", [](D3DPRESENT_PARAMETERS& r) { r.BackBufferFormat = static_cast<D3DFORMAT>(23); }},
        {"X8R8G8B8 back buffer", [](D3DPRESENT_PARAMETERS& r) { r.BackBufferFormat = D3DFMT_X8R8G8B8; }},
        {"width 0", [](D3DPRESENT_PARAMETERS& r) { r.BackBufferWidth = 0; }},
        {"height 0", [](D3DPRESENT_PARAMETERS& r) { r.BackBufferHeight = 0; }},
        {"two back buffers", [](D3DPRESENT_PARAMETERS& r) { r.BackBufferCount = 2; }},
        {"multisampling", [](D3DPRESENT_PARAMETERS& r) { r.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(4); }},
        {"unknown swap effect", [](D3DPRESENT_PARAMETERS& r) { r.SwapEffect = static_cast<D3DSWAPEFFECT>(0); }},
        {"16-bit depth buffer",
         [](D3DPRESENT_PARAMETERS& r) { r.AutoDepthStencilFormat = static_cast<D3DFORMAT>(80); }},
        {"a refresh rate", [](D3DPRESENT_PARAMETERS& r) { r.FullScreen_RefreshRateInHz = 75; }},
    };
    ASSERT_NE(SharedDirect3D(), nullptr);
    for (const Case& c : cases) {
        D3DPRESENT_PARAMETERS record = SystemPresentationRecord();
        c.change(record);
        IDirect3DDevice9* device = reinterpret_cast<IDirect3DDevice9*>(0x1);
        EXPECT_LT(SharedDirect3D()->CreateDevice(0, D3DDEVTYPE_HAL, SharedWindow(), D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                                 &record, &device),
                  0)
            << c.what;
        EXPECT_EQ(device, nullptr) << c.what;
    }
}

// The back buffer is made on first use, not with the device; until something is drawn into it, it reads black
// and is presented black.
TEST(DeviceCreation, ANewDevicesBackBufferIsBlackWhenFirstReadOrPresented) {
    D3DPRESENT_PARAMETERS record = SystemPresentationRecord();
    record.Windowed = TRUE;  // the shared device keeps the screen
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(SharedDirect3D()->CreateDevice(0, D3DDEVTYPE_HAL, SharedWindow(), D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                             &record, &device),
              D3D_OK);
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(d3d9::RendererOf(device)->ReadBackBuffer(rgba));
    EXPECT_EQ(FirstPixelOff(rgba, {0, 0, 0, 255}, 0), "");
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_TRUE(d3d9::RendererOf(device)->ReadBackBuffer(rgba));
    EXPECT_EQ(FirstPixelOff(rgba, {0, 0, 0, 255}, 0), "");
    device->Release();
}

TEST(DeviceCreation, AWindowThatIsNoWindowGivesNoDevice) {
    D3DPRESENT_PARAMETERS record = SystemPresentationRecord();
    IDirect3DDevice9* device = nullptr;
    EXPECT_LT(SharedDirect3D()->CreateDevice(0, D3DDEVTYPE_HAL, reinterpret_cast<HWND>(0x7777),
                                             D3DCREATE_SOFTWARE_VERTEXPROCESSING, &record, &device),
              0);
    EXPECT_EQ(device, nullptr);
}

// The platform's identity rule: each object answers for IUnknown with itself and a reference more, and for no other
// interface, as the program never asks one for another.
TEST(DeviceObjects, EachAnswersForIUnknownAlone) {
    IDirect3DDevice9* device = SharedDevice();
    ASSERT_NE(device, nullptr);
    static const D3DVERTEXELEMENT9 kElements[] = {
        {0, 0, D3DDECLTYPE_FLOAT4, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITIONT, 0}, D3DDECL_END()};
    static const char kShader[] = "float4 main() : COLOR { return float4(1, 0, 0, 1); }";
    IDirect3DTexture9* texture = nullptr;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DPixelShader9* shader = nullptr;
    ID3DXBuffer* code = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateVertexDeclaration(kElements, &declaration), D3D_OK);
    ASSERT_EQ(
        D3DXCompileShader(kShader, sizeof kShader - 1, nullptr, nullptr, "main", "ps_2_0", 0, &code, nullptr, nullptr),
        D3D_OK);
    ASSERT_EQ(device->CreatePixelShader(static_cast<const DWORD*>(code->GetBufferPointer()), &shader), D3D_OK);
    code->Release();

    const IID unknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    const IID other = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    IUnknown* const objects[] = {SharedDirect3D(), device, texture, declaration, shader};
    for (IUnknown* object : objects) {
        const ULONG references = object->AddRef() - 1;
        object->Release();
        void* answer = nullptr;
        ASSERT_EQ(object->QueryInterface(unknown, &answer), S_OK);
        EXPECT_EQ(answer, object);
        EXPECT_EQ(object->Release(), references) << "QueryInterface added no reference";
        answer = object;
        EXPECT_EQ(object->QueryInterface(other, &answer), E_NOINTERFACE);
        EXPECT_EQ(answer, nullptr);
    }
    shader->Release();
    declaration->Release();
    texture->Release();
}

}  // namespace
