// The window system's stand-in against a real X server (run on a private desktop): the message queue's
// ordering and quit semantics, the window-close path and the live key state.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "user32/sdl_window.h"
#include "user32/user32.h"
#include "x11_close_request.h"

namespace {

std::vector<UINT> proceduresMessages;

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    proceduresMessages.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000)); }

template <typename Condition>
bool Eventually(Condition condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool Peek(MSG& msg, UINT remove, HWND window = nullptr) { return PeekMessageA(&msg, window, 0, 0, remove) != FALSE; }

class User32StandIn : public testing::Test {
protected:
    void SetUp() override {
        proceduresMessages.clear();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = RecordingProcedure;
        windowClass.hInstance = TestInstance();
        windowClass.lpszClassName = "Sample";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        window = CreateWindowExA(0, "Sample", "Sample Application", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                 nullptr, TestInstance(), nullptr);
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override {
        DestroyWindow(window);
        UnregisterClassA("Sample", TestInstance());
        MSG msg;
        while (Peek(msg, PM_REMOVE)) {
        }
    }

    void ShowFocused() {
        ShowWindow(window, SW_SHOWNORMAL);
        ASSERT_TRUE(Eventually([&] {
            user32::PumpSdlEvents();
            return SDL_GetKeyboardFocus() == user32::SdlWindowOf(window);
        }));
    }

    HWND window = nullptr;
};

TEST_F(User32StandIn, NewWindowIsAHiddenOpenGlWindowWithTheTitle) {
    SDL_Window* sdlWindow = user32::SdlWindowOf(window);
    ASSERT_NE(sdlWindow, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "Sample Application");
    const Uint32 flags = SDL_GetWindowFlags(sdlWindow);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_FALSE(flags & SDL_WINDOW_SHOWN);
    EXPECT_EQ(user32::SdlWindowOf(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234))), nullptr);
}

TEST_F(User32StandIn, QuitComesOnlyAfterTheMessagesAheadOfItAndOnce) {
    MSG msg;
    ASSERT_TRUE(RequestWindowClose(user32::SdlWindowOf(window)));
    ASSERT_TRUE(Eventually([&] { return Peek(msg, PM_NOREMOVE) && msg.message == WM_CLOSE; }));
    PostQuitMessage(3);

    ASSERT_TRUE(Peek(msg, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_EQ(msg.hwnd, window);
    ASSERT_TRUE(Peek(msg, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(Peek(msg, PM_REMOVE));
}

TEST_F(User32StandIn, PendingQuitNeverLetsTheQueueLookEmptyUntilRemoved) {
    MSG msg;
    PostQuitMessage(0);
    for (int look = 0; look < 3; ++look) {
        ASSERT_TRUE(Peek(msg, PM_NOREMOVE));
        EXPECT_EQ(msg.message, WM_QUIT);
    }
    EXPECT_FALSE(Peek(msg, PM_REMOVE, window)) << "the quit request belongs to the thread, not to a window";
    ASSERT_TRUE(Peek(msg, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_FALSE(Peek(msg, PM_REMOVE));
}

TEST_F(User32StandIn, ClosingTheWindowDispatchesWmCloseToTheClassProcedure) {
    ShowFocused();
    ASSERT_TRUE(RequestWindowClose(user32::SdlWindowOf(window)));
    ASSERT_TRUE(Eventually([&] {
        MSG msg;
        while (Peek(msg, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return !proceduresMessages.empty();
    }));
    EXPECT_EQ(proceduresMessages, std::vector<UINT>{WM_CLOSE});
    EXPECT_EQ(user32::SdlWindowOf(window), nullptr) << "DefWindowProcA destroys a window on WM_CLOSE";
    EXPECT_TRUE(UnregisterClassA("Sample", TestInstance()));
}

TEST_F(User32StandIn, ClassWithALiveWindowCannotBeUnregistered) {
    EXPECT_FALSE(UnregisterClassA("Sample", TestInstance()));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(UnregisterClassA("SAMPLE", TestInstance())) << "class names ignore letter case";
}

TEST_F(User32StandIn, EscapeReadsDownWhileHeldAndArrivesAsKeyMessages) {
    ShowFocused();
    ASSERT_EQ(std::system("xdotool keydown Escape"), 0);
    EXPECT_TRUE(Eventually([] { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }));
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN) & 0x8000, 0);
    ASSERT_EQ(std::system("xdotool keyup Escape"), 0);
    EXPECT_TRUE(Eventually([] { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) == 0; }));

    std::vector<std::pair<UINT, WPARAM>> keyMessages;
    MSG msg;
    while (Peek(msg, PM_REMOVE))
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP)
            keyMessages.emplace_back(msg.message, msg.wParam);
    const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_KEYDOWN, VK_ESCAPE}, {WM_KEYUP, VK_ESCAPE}};
    EXPECT_EQ(keyMessages, expected);
}

TEST_F(User32StandIn, KeyTappedBetweenTwoPollsReadsDownOnce) {
    ShowFocused();
    ASSERT_EQ(std::system("xdotool key Return"), 0);
    ASSERT_TRUE(Eventually([] {
        SDL_PumpEvents();
        return SDL_HasEvent(SDL_KEYUP);
    }));
    EXPECT_NE(GetAsyncKeyState(VK_RETURN) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN) & 0x8000, 0);
}

}  // namespace
