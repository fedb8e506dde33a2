#include <cstdio>

#include <SDL.h>

#include "user32/sdl_window.h"

extern "C" int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT) {
    // The platform's caption when none is given.
    const char* title = caption == nullptr ? "Error" : caption;
    const char* message = text == nullptr ? "" : text;

    SDL_MessageBoxButtonData ok = {};
    ok.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    ok.buttonid = IDOK;
    ok.text = "OK";
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = user32::SdlWindowOf(owner);
    box.title = title;
    box.message = message;
    box.numbuttons = 1;
    box.buttons = &ok;
    int pressed = 0;
    // Without a display the user still learns what happened.
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        std::fprintf(stderr, "%s: %s\n", title, message);
    return IDOK;
}
