// The program's own window as it hands it to DirectDraw: made hidden by the window system's stand-in, destroyed
// with this object unless a test destroys it first.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>

#include "user32/sdl_window.h"
#include "user32/user32.h"

class OwnerWindow {
public:
    OwnerWindow() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = kClass;
        EXPECT_NE(RegisterClassA(&windowClass), 0);
        handle = CreateWindowExA(0, kClass, "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr, nullptr,
                                 nullptr);
        EXPECT_NE(handle, nullptr);
        sdl = user32::SdlWindowOf(handle);
    }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    ~OwnerWindow() {
        Destroy();
        UnregisterClassA(kClass, nullptr);
    }

    void Destroy() {
        if (handle != nullptr)
            DestroyWindow(handle);
        handle = nullptr;
        sdl = nullptr;
    }

    // The colour at the centre of the window's own pixels, where the display stretches its pictures.
    std::array<int, 3> CentreColour() const {
        SDL_Surface* shown = SDL_GetWindowSurface(sdl);
        if (shown == nullptr || shown->format->BytesPerPixel != 4)
            return {-1, -1, -1};
        const auto* centre =
            static_cast<const uint8_t*>(shown->pixels) + (shown->h / 2) * shown->pitch + shown->w / 2 * 4;
        Uint8 red = 0, green = 0, blue = 0;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(centre), shown->format, &red, &green, &blue);
        return {red, green, blue};
    }

    HWND handle = nullptr;
    SDL_Window* sdl = nullptr;

private:
    static constexpr char kClass[] = "DirectDrawOwner";
};
