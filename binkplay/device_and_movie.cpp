#include "binkplay/device_and_movie.h"

#include <cstring>

#include "binkplay/frame_textures.h"
#include "binkplay/yuv_shaders.h"
#include "shell/shell_state.h"

IDirect3D9* direct3DObject = nullptr;
IDirect3DDevice9* videoDevice = nullptr;
D3DPRESENT_PARAMETERS presentationParameters = {};
HBINK binkMovie = nullptr;
float scaleX = 1.0f;
float scaleY = 1.0f;

namespace {

constexpr UINT BackBufferWidth = 800;
constexpr UINT BackBufferHeight = 600;
constexpr uint32_t BinkOpenFlags = 0x4000;

}  // namespace

void CreateDirect3DObject() { direct3DObject = Direct3DCreate9(D3D_SDK_VERSION); }

// Runs before WinMain in every program; the system objects are linked whole, so this one is never dropped.
static const bool direct3DObjectCreated = (CreateDirect3DObject(), true);

void SetPresentationParameters() {
    std::memset(&presentationParameters, 0, sizeof presentationParameters);
    presentationParameters.BackBufferWidth = BackBufferWidth;
    presentationParameters.BackBufferHeight = BackBufferHeight;
    presentationParameters.BackBufferFormat = D3DFMT_A8R8G8B8;
    presentationParameters.BackBufferCount = 1;
    presentationParameters.SwapEffect = D3DSWAPEFFECT_FLIP;
    presentationParameters.Windowed = FALSE;
    presentationParameters.EnableAutoDepthStencil = TRUE;
    presentationParameters.AutoDepthStencilFormat = D3DFMT_D24S8;
}

bool CreateVideoDevice(HWND window) {
    SetPresentationParameters();

    // Without a Direct3D object there is no device to create; it fails like a refused device.
    if (direct3DObject == nullptr || FAILED(direct3DObject->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                                                         &presentationParameters, &videoDevice))) {
        MessageBoxA(window, "Error create Direct3D", nullptr, MB_OK);
        PostQuitMessage(0);
        return false;
    }
    return true;
}

bool OpenBinkMovie() {
    BinkSetSoundSystem(reinterpret_cast<void*>(&BinkOpenDirectSound), 0);
    binkMovie = BinkOpen(MovieFileRequest.lpstrFile, BinkOpenFlags);
    if (binkMovie == nullptr) {
        MessageBoxA(nullptr, "Error create Bink", nullptr, MB_OK);
        PostQuitMessage(0);
        return false;
    }

    // Stretched over the whole back buffer; the movie's aspect ratio is not kept.
    scaleX = static_cast<float>(static_cast<double>(BackBufferWidth) / binkMovie->width);
    scaleY = static_cast<float>(static_cast<double>(BackBufferHeight) / binkMovie->height);

    if (!CreateYuvShaders(videoDevice)) {
        PostQuitMessage(0);
        return false;
    }

    BinkGetFrameBuffersInfo(binkMovie, &frameTextureSet.descriptor);
    ShowCursor(FALSE);
    return true;
}

bool InitBinkPlayback(HWND window) {
    if (!CreateVideoDevice(window))
        return false;
    OpenBinkMovie();
    return true;
}
