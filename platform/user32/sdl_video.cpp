#include <SDL.h>

#include "user32/sdl_window.h"

namespace user32 {

bool InitSdlVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return true;
    // Ctrl+C and kill must end the process as they do any other program, not become a window event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

}  // namespace user32
