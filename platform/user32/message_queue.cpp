// Each thread has its own queue, as on the platform. A quit request is not a queued message: it is
// reported once nothing that matches the filter is ahead of it, and until removed it keeps the queue
// from ever looking empty.
#include <deque>

#include <SDL.h>

#include "user32/sdl_window.h"
#include "user32/user32_internal.h"

namespace {

struct MessageQueue {
    std::deque<MSG> messages;
    bool quitPending = false;
    int quitCode = 0;
};

thread_local MessageQueue queue;

bool Matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
    if (window != nullptr && message.hwnd != window)
        return false;
    return (filterMin == 0 && filterMax == 0) || (message.message >= filterMin && message.message <= filterMax);
}

// The platform's key-message lParam: repeat count 1, scan code, previous state (bit 30), transition (bit 31).
LPARAM KeyMessageParameter(const SDL_KeyboardEvent& key) {
    const bool released = key.type == SDL_KEYUP;
    const uint32_t bits = 1u | (static_cast<uint32_t>(key.keysym.scancode & 0xFF) << 16) |
                          ((released || key.repeat != 0) ? 1u << 30 : 0u) | (released ? 1u << 31 : 0u);
    return static_cast<LPARAM>(bits);
}

void TranslateSdlEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (HWND window = user32::WindowOfSdlId(event.window.windowID))
            user32::PostWindowMessage(window, WM_CLOSE, 0, 0);
    } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        if (event.type == SDL_KEYDOWN)
            user32::NoteKeyPressed(event.key.keysym.scancode);
        const int virtualKey = user32::VirtualKeyOfScancode(event.key.keysym.scancode);
        HWND window = user32::WindowOfSdlId(event.key.windowID);
        if (virtualKey != 0 && window != nullptr)
            user32::PostWindowMessage(window, event.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP,
                                      static_cast<WPARAM>(virtualKey), KeyMessageParameter(event.key));
    }
}

char CharacterOfVirtualKey(WPARAM virtualKey) {
    if (virtualKey == VK_RETURN)
        return '\r';
    if (virtualKey == VK_ESCAPE || virtualKey == ' ' || (virtualKey >= '0' && virtualKey <= '9'))
        return static_cast<char>(virtualKey);
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<char>(virtualKey - 'A' + ((SDL_GetModState() & KMOD_SHIFT) ? 'A' : 'a'));
    return 0;
}

}  // namespace

namespace user32 {

void PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG entry = {};
    entry.hwnd = window;
    entry.message = message;
    entry.wParam = wParam;
    entry.lParam = lParam;
    entry.time = SDL_GetTicks();
    queue.messages.push_back(entry);
}

void DropWindowMessages(HWND window) {
    std::erase_if(queue.messages, [window](const MSG& message) { return message.hwnd == window; });
}

void PumpSdlEvents() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        TranslateSdlEvent(event);
}

}  // namespace user32

extern "C" BOOL WINAPI PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage) {
    user32::PumpSdlEvents();
    for (auto it = queue.messages.begin(); it != queue.messages.end(); ++it) {
        if (!Matches(*it, window, filterMin, filterMax))
            continue;
        *msg = *it;
        if (removeMessage & PM_REMOVE)
            queue.messages.erase(it);
        return TRUE;
    }
    // The quit request belongs to the thread, not to a window, so a window filter never sees it.
    if (queue.quitPending && window == nullptr) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(queue.quitCode);
        msg->time = SDL_GetTicks();
        if (removeMessage & PM_REMOVE)
            queue.quitPending = false;
        return TRUE;
    }
    return FALSE;
}

extern "C" BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN)
        return FALSE;
    const char character = CharacterOfVirtualKey(msg->wParam);
    if (character != 0)
        user32::PostWindowMessage(msg->hwnd, WM_CHAR, static_cast<unsigned char>(character), msg->lParam);
    return TRUE;
}

extern "C" LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr)
        return 0;
    const WNDPROC procedure = user32::WindowProcedureOf(msg->hwnd);
    return procedure == nullptr ? 0 : procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

extern "C" void WINAPI PostQuitMessage(int exitCode) {
    queue.quitPending = true;
    queue.quitCode = exitCode;
}
