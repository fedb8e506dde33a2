// The cursor's display counter, and stand-in handles for the system's stock icon and cursor.
#include <cstdint>

#include <SDL.h>

#include "user32/sdl_window.h"

namespace {

int cursorDisplayCount = 0;

// Only the system's own resources (no instance, a resource number) exist here.
uintptr_t StockResource(HINSTANCE instance, LPCSTR name, uintptr_t kindBase) {
    const uintptr_t number = reinterpret_cast<uintptr_t>(name);
    if (instance != nullptr || number == 0 || number > 0xFFFF)
        return 0;
    return kindBase | number;
}

}  // namespace

extern "C" int WINAPI ShowCursor(BOOL show) {
    cursorDisplayCount += show ? 1 : -1;
    if (user32::InitSdlVideo())
        SDL_ShowCursor(cursorDisplayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorDisplayCount;
}

extern "C" HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR iconName) {
    return reinterpret_cast<HICON>(StockResource(instance, iconName, 0x10000));
}

extern "C" HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR cursorName) {
    return reinterpret_cast<HCURSOR>(StockResource(instance, cursorName, 0x20000));
}
