#include "sdl_stand_ins.h"

#include <cstdlib>

void UseDriversWithoutHardware() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // No sound device: closing one waits for its buffer, which would slow a run tenfold; the libraries still
    // decode the sound.
    setenv("SDL_AUDIODRIVER", "none", 0);
}
