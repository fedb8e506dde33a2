#include "binkplay/bink_playback.h"

#include "binkplay/device_and_movie.h"
#include "binkplay/frame_quad.h"
#include "shell/shell_state.h"

namespace {

// Green 1, not pure black.
constexpr D3DCOLOR ClearColour = 0xFF000100;

void CloseMovieReleaseDeviceAndQuit() {
    BinkPause(binkMovie, 1);
    BinkClose(binkMovie);
    direct3DObject->Release();
    videoDevice->Release();
    PostQuitMessage(0);
}

bool EscapeIsDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0xFF00) != 0; }

}  // namespace

void RunBinkPlayback() {
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    UpdateWindow(mainWindow);
    if (!InitBinkPlayback(mainWindow))
        return;
    if (!CreateFrameTextures(videoDevice, frameTextureSet))
        return;

    MSG msg;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            if (msg.message == WM_QUIT)
                return;
        } else if (EscapeIsDown()) {
            CloseMovieReleaseDeviceAndQuit();
            return;
        } else if (BinkWait(binkMovie)) {
            Sleep(1);
        } else {
            DecodeFrame(frameTextureSet);
            RenderFrame();
        }
    }
}

void DecodeFrame(FrameTextureSet& set) {
    LockFrameTextures(set);
    BinkRegisterFrameBuffers(binkMovie, &set.descriptor);
    BinkDoFrame(binkMovie);
    while (BinkShouldSkip(binkMovie)) {
        BinkNextFrame(binkMovie);
        BinkDoFrame(binkMovie);
    }
    UnlockFrameTextures(set);
    BinkNextFrame(binkMovie);
}

void RenderFrame() {
    videoDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, ClearColour, 1.0f, 0);
    videoDevice->BeginScene();
    // Only this equality ends the movie; frames skipped past the count do not.
    const bool movieOver = binkMovie->currentFrame == binkMovie->frameCount;
    if (!movieOver)
        DrawFrameQuad(videoDevice, frameTextureSet, static_cast<int32_t>(binkMovie->width),
                      static_cast<int32_t>(binkMovie->height), 0.0f, 0.0f, scaleX, scaleY, 1.0f, 0);
    videoDevice->EndScene();
    videoDevice->Present(nullptr, nullptr, nullptr, nullptr);

    if (movieOver)
        CloseMovieReleaseDeviceAndQuit();
}
