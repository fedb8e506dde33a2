#include "user32_double.h"

#include <cstring>

#include "journal.h"

namespace doubles {

User32Double user32;

void ResetUser32() { user32 = User32Double{}; }

HWND FakeMainWindow() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000)); }
HICON FakeIcon() { return reinterpret_cast<HICON>(static_cast<uintptr_t>(0x2000)); }
HCURSOR FakeCursor() { return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x3000)); }

void PostToWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg = {};
    msg.hwnd = FakeMainWindow();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    user32.queue.push_back(msg);
}

namespace {

// Resource numbers travel in the name pointer; they are journaled as numbers.
std::string ResourceName(LPCSTR name) {
    const auto value = reinterpret_cast<uintptr_t>(name);
    return value < 0x10000 ? std::to_string(value) : FormatArg(Text{name});
}

}  // namespace

}  // namespace doubles

using namespace doubles;

extern "C" {

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    Record(Call("RegisterClassA", windowClass->style, windowClass->cbClsExtra, windowClass->cbWndExtra,
                windowClass->hInstance, windowClass->hIcon, windowClass->hCursor, windowClass->hbrBackground,
                Text{windowClass->lpszMenuName}, Text{windowClass->lpszClassName}));
    if (user32.registerClassFails)
        return 0;
    user32.classRegistered = true;
    user32.registeredClass = *windowClass;
    return 0xC001;
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    Record(Call("UnregisterClassA", Text{className}, instance));
    user32.classRegistered = false;
    return TRUE;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    Record(Call("CreateWindowExA", exStyle, Text{className}, Text{windowName}, style, x, y, width, height, parent, menu,
                instance, param));
    if (user32.createWindowFails)
        return nullptr;
    user32.window = FakeMainWindow();
    return user32.window;
}

BOOL WINAPI ShowWindow(HWND window, int showCommand) {
    Record(Call("ShowWindow", window, showCommand));
    const BOOL wasVisible = user32.windowVisible;
    user32.windowVisible = showCommand != SW_HIDE;
    return wasVisible;
}

BOOL WINAPI UpdateWindow(HWND window) {
    Record(Call("UpdateWindow", window));
    return TRUE;
}

BOOL WINAPI DestroyWindow(HWND window) {
    Record(Call("DestroyWindow", window));
    user32.window = nullptr;
    user32.windowVisible = false;
    return TRUE;
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Record(Call("DefWindowProcA", window, message, wParam, lParam));
    return 0;
}

BOOL WINAPI PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage) {
    ++user32.peekCount;
    if (user32.beforePeek)
        user32.beforePeek(user32.peekCount);
    Record(Call("PeekMessageA", window, filterMin, filterMax, removeMessage));
    // Queued messages come first; a pending quit request is reported only once nothing is ahead of it.
    if (!user32.queue.empty()) {
        *msg = user32.queue.front();
        if (removeMessage & PM_REMOVE)
            user32.queue.pop_front();
        return TRUE;
    }
    if (user32.quitPending) {
        std::memset(msg, 0, sizeof *msg);
        msg->message = WM_QUIT;
        if (removeMessage & PM_REMOVE)
            user32.quitPending = false;
        return TRUE;
    }
    return FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    Record(Call("TranslateMessage", msg->message));
    return FALSE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    Record(Call("DispatchMessageA", msg->message));
    if (msg->hwnd != nullptr && msg->hwnd == user32.window && user32.registeredClass.lpfnWndProc != nullptr)
        return user32.registeredClass.lpfnWndProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    return 0;
}

void WINAPI PostQuitMessage(int exitCode) {
    Record(Call("PostQuitMessage", exitCode));
    user32.quitPending = true;
}

SHORT WINAPI GetAsyncKeyState(int virtualKey) {
    Record(Call("GetAsyncKeyState", virtualKey));
    return user32.keyState ? user32.keyState(virtualKey) : 0;
}

int WINAPI ShowCursor(BOOL show) {
    Record(Call("ShowCursor", show));
    user32.cursorDisplayCount += show ? 1 : -1;
    return user32.cursorDisplayCount;
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    Record(Call("MessageBoxA", owner, Text{text}, Text{caption}, type));
    return user32.messageBoxAnswer;
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR iconName) {
    Record("LoadIconA(" + FormatArg(instance) + ", " + ResourceName(iconName) + ")");
    return FakeIcon();
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR cursorName) {
    Record("LoadCursorA(" + FormatArg(instance) + ", " + ResourceName(cursorName) + ")");
    return FakeCursor();
}

}  // extern "C"
