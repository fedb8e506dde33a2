// Windows are hidden, OpenGL-capable SDL windows, so that the Direct3D stand-in can later put a GL context
// on the main window and make it full screen.
#include <cstdint>
#include <map>
#include <string>

#include <SDL.h>

#include "user32/sdl_window.h"
#include "user32/user32_internal.h"

namespace {

struct Window {
    SDL_Window* sdlWindow;
    std::string className;
    WNDPROC procedure;
};

std::map<HWND, Window> windows;
uintptr_t nextHandle = 0x10010;

Window* FindWindow(HWND window) {
    const auto found = windows.find(window);
    return found == windows.end() ? nullptr : &found->second;
}

}  // namespace

namespace user32 {

SDL_Window* SdlWindowOf(HWND window) {
    const Window* record = FindWindow(window);
    return record == nullptr ? nullptr : record->sdlWindow;
}

WNDPROC WindowProcedureOf(HWND window) {
    const Window* record = FindWindow(window);
    return record == nullptr ? nullptr : record->procedure;
}

HWND WindowOfSdlId(Uint32 sdlWindowId) {
    for (const auto& [handle, record] : windows)
        if (SDL_GetWindowID(record.sdlWindow) == sdlWindowId)
            return handle;
    return nullptr;
}

}  // namespace user32

extern "C" HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD, int x, int y, int width,
                                       int height, HWND, HMENU, HINSTANCE, LPVOID) {
    const WNDPROC procedure = user32::WindowProcedureOfClass(className);
    if (procedure == nullptr || !user32::InitSdlVideo())
        return nullptr;
    SDL_Window* sdlWindow = SDL_CreateWindow(windowName == nullptr ? "" : windowName, x, y, width, height,
                                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (sdlWindow == nullptr)
        return nullptr;
    const HWND handle = reinterpret_cast<HWND>(nextHandle);
    nextHandle += 4;
    windows[handle] = Window{sdlWindow, className, procedure};
    user32::CountClassWindow(className, +1);
    return handle;
}

extern "C" BOOL WINAPI ShowWindow(HWND window, int showCommand) {
    SDL_Window* sdlWindow = user32::SdlWindowOf(window);
    if (sdlWindow == nullptr)
        return FALSE;
    const BOOL wasVisible = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN) != 0;
    if (showCommand == SW_HIDE) {
        SDL_HideWindow(sdlWindow);
    } else {
        SDL_ShowWindow(sdlWindow);
        SDL_RaiseWindow(sdlWindow);
    }
    return wasVisible;
}

extern "C" BOOL WINAPI UpdateWindow(HWND window) { return user32::SdlWindowOf(window) != nullptr; }

extern "C" BOOL WINAPI DestroyWindow(HWND window) {
    Window* record = FindWindow(window);
    if (record == nullptr)
        return FALSE;
    SDL_DestroyWindow(record->sdlWindow);
    user32::CountClassWindow(record->className.c_str(), -1);
    windows.erase(window);
    user32::DropWindowMessages(window);
    return TRUE;
}

extern "C" LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE)
        DestroyWindow(window);
    return 0;
}
