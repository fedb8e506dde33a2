#include "shell/main_window.h"

#include <gtest/gtest.h>

#include "doubles.h"

using namespace doubles;

namespace {

class MainWindowProcTest : public testing::Test {
protected:
    void SetUp() override { ResetAllDoubles(); }
    HWND window = FakeMainWindow();
};

TEST_F(MainWindowProcTest, CloseAsksToQuitWithoutDestroyingTheWindow) {
    EXPECT_EQ(MainWindowProc(window, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(Journal(), std::vector<std::string>{Call("PostQuitMessage", 0)});
}

TEST_F(MainWindowProcTest, EveryOtherMessageGoesToTheDefaultProcedure) {
    const UINT others[] = {0x0001 /* create */, 0x000F /* paint */, WM_KEYDOWN, WM_QUIT, 0x0112 /* system command */};
    for (UINT message : others) {
        ClearJournal();
        MainWindowProc(window, message, 7, 9);
        EXPECT_EQ(Journal(), std::vector<std::string>{Call("DefWindowProcA", window, message, 7u, 9)}) << message;
    }
}

}  // namespace
