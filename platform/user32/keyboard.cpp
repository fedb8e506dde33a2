// Virtual keys are mapped to SDL's physical scan codes. A press that was released before anyone asked
// still reads as down once, so quick taps (and synthetic key events) are not lost between two polls.
#include <array>

#include <SDL.h>

#include "trace/moments.h"
#include "user32/sdl_window.h"
#include "user32/user32_internal.h"

namespace {

struct KeyPair {
    int virtualKey;
    SDL_Scancode scancode;
};

constexpr int VK_SPACE = 0x20;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_F1 = 0x70;

constexpr KeyPair namedKeys[] = {
    {VK_ESCAPE, SDL_SCANCODE_ESCAPE}, {VK_RETURN, SDL_SCANCODE_RETURN},
    {VK_SPACE, SDL_SCANCODE_SPACE},   {VK_LEFT, SDL_SCANCODE_LEFT},
    {VK_UP, SDL_SCANCODE_UP},         {VK_RIGHT, SDL_SCANCODE_RIGHT},
    {VK_DOWN, SDL_SCANCODE_DOWN},     {'0', SDL_SCANCODE_0},
};

std::array<bool, SDL_NUM_SCANCODES> pressedSinceAsked = {};

SDL_Scancode ScancodeOfVirtualKey(int virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (virtualKey - 'A'));
    if (virtualKey >= '1' && virtualKey <= '9')
        return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (virtualKey - '1'));
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 12)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (virtualKey - VK_F1));
    for (const KeyPair& pair : namedKeys)
        if (pair.virtualKey == virtualKey)
            return pair.scancode;
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace

namespace user32 {

int VirtualKeyOfScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return VK_F1 + (scancode - SDL_SCANCODE_F1);
    for (const KeyPair& pair : namedKeys)
        if (pair.scancode == scancode)
            return pair.virtualKey;
    return 0;
}

void NoteKeyPressed(SDL_Scancode scancode) {
    if (scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES)
        pressedSinceAsked[scancode] = true;
}

}  // namespace user32

extern "C" SHORT WINAPI GetAsyncKeyState(int virtualKey) {
    const SDL_Scancode scancode = ScancodeOfVirtualKey(virtualKey);
    if (scancode == SDL_SCANCODE_UNKNOWN || !user32::InitSdlVideo())
        return 0;
    user32::PumpSdlEvents();
    const bool down = SDL_GetKeyboardState(nullptr)[scancode] != 0;
    const bool tapped = pressedSinceAsked[scancode];
    pressedSinceAsked[scancode] = false;
    if (virtualKey == VK_ESCAPE && (down || tapped))
        trace::PassedFirst("user32: Escape seen down");
    // Bit 15: down now; bit 0: pressed since the last call, as the platform reports it.
    return static_cast<SHORT>((down || tapped ? 0x8000 : 0) | (tapped ? 0x0001 : 0));
}
