// A recording double of the window system: one fake window class and window, a scripted message queue,
// scripted key states and message-box answers. Out-parameters are not journaled.
#pragma once

#include <deque>
#include <functional>

#include <windows.h>

namespace doubles {

struct User32Double {
    // Script.
    bool registerClassFails = false;
    bool createWindowFails = false;
    std::deque<MSG> queue;                          // what PeekMessageA finds before a pending quit request
    std::function<void(int peek)> beforePeek;       // runs before each PeekMessageA (counted from 1), to script time
    std::function<SHORT(int virtualKey)> keyState;  // GetAsyncKeyState's answer; 0 when unset
    int messageBoxAnswer = IDOK;

    // What happened.
    int peekCount = 0;
    bool classRegistered = false;
    WNDCLASSA registeredClass = {};
    HWND window = nullptr;  // the window CreateWindowExA made, null when none
    bool windowVisible = false;
    bool quitPending = false;
    int cursorDisplayCount = 0;
};

extern User32Double user32;

void ResetUser32();

// The fake handles the double hands out.
HWND FakeMainWindow();
HICON FakeIcon();
HCURSOR FakeCursor();

// Queues a message for the fake window, as the window system would post it.
void PostToWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace doubles
