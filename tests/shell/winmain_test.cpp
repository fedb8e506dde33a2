#include "shell/winmain.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "doubles.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

using namespace doubles;

namespace {

HINSTANCE FakeInstance() { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000)); }

class WinMainTest : public testing::Test {
protected:
    void SetUp() override {
        ResetAllDoubles();
        kernel32.commandLine = "\"/home/ann/games/flickwright-bik5\"";
    }

    int RunWinMain() {
        char unusedCommandLine[] = "";
        return WinMain(FakeInstance(), nullptr, unusedCommandLine, SW_SHOWNORMAL);
    }

    static bool Journaled(const std::string& line) {
        return std::find(Journal().begin(), Journal().end(), line) != Journal().end();
    }

    static std::vector<std::string> StartUpLines() {
        const HBRUSH windowColourBrush = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(6));
        return {
            "LoadIconA(null, 32512)",
            "LoadCursorA(null, 32512)",
            Call("RegisterClassA", 3u, 0, 0, FakeInstance(), FakeIcon(), FakeCursor(), windowColourBrush, nullptr,
                 "Sample"),
            Call("CreateWindowExA", 0u, "Sample", "Sample Application", 0x00CF0000u, 0, 0, 640, 480, nullptr, nullptr,
                 FakeInstance(), nullptr),
            Call("GetCommandLineA"),
            Call("GetOpenFileNameA"),
        };
    }
};

TEST_F(WinMainTest, CancelledDialogEndsAtOnceWithTheWindowNeverShown) {
    EXPECT_EQ(RunWinMain(), 0);

    EXPECT_EQ(Journal(), StartUpLines());
    EXPECT_EQ(user32.registeredClass.lpfnWndProc, &MainWindowProc);
    EXPECT_EQ(mainWindow, FakeMainWindow());
    EXPECT_FALSE(user32.windowVisible);
}

TEST_F(WinMainTest, ChosenMovieRunsPlaybackThenDestroysTheWindowAndUnregistersTheClass) {
    comdlg32.choice = "/home/ann/movies/intro.bik";

    EXPECT_EQ(RunWinMain(), 0);

    const auto& journal = Journal();
    const std::vector<std::string> startUp = StartUpLines();
    ASSERT_GE(journal.size(), startUp.size() + 2);
    EXPECT_TRUE(std::equal(startUp.begin(), startUp.end(), journal.begin()));
    EXPECT_EQ(journal[startUp.size()], Call("ShowWindow", FakeMainWindow(), SW_SHOWNORMAL));  // the Bink entry
    EXPECT_EQ(journal[journal.size() - 2], Call("DestroyWindow", FakeMainWindow()));
    EXPECT_EQ(journal.back(), Call("UnregisterClassA", "Sample", FakeInstance()));
}

TEST_F(WinMainTest, ChosenRplMovieRunsTheReplayEntryBeforeTheWindowIsDestroyed) {
    testVariant = rpl23Row;
    comdlg32.choice = "/home/ann/movies/intro.rpl";
    InstallFakePlayerLibrary();

    EXPECT_EQ(RunWinMain(), 0);

    const auto& journal = Journal();
    const std::vector<std::string> startUp = StartUpLines();
    ASSERT_GE(journal.size(), startUp.size() + 3);
    EXPECT_EQ(journal[startUp.size()], Call("ShowWindow", FakeMainWindow(), SW_HIDE));  // the replay entry
    EXPECT_EQ(journal[journal.size() - 3], Call("IDirectDraw2::Release"));
    EXPECT_EQ(journal[journal.size() - 2], Call("DestroyWindow", FakeMainWindow()));
    EXPECT_EQ(journal.back(), Call("UnregisterClassA", "Sample", FakeInstance()));
}

TEST_F(WinMainTest, FailedRegistrationEndsWithoutAWindow) {
    user32.registerClassFails = true;

    EXPECT_EQ(RunWinMain(), 0);

    EXPECT_FALSE(Journaled(Call("GetOpenFileNameA")));
    EXPECT_TRUE(JournalLinesStartingWith("CreateWindowExA(").empty());
}

TEST_F(WinMainTest, FailedWindowCreationEndsBeforeTheDialogAndKeepsTheClass) {
    user32.createWindowFails = true;

    EXPECT_EQ(RunWinMain(), 0);

    EXPECT_FALSE(Journaled(Call("GetOpenFileNameA")));
    EXPECT_TRUE(JournalLinesStartingWith("UnregisterClassA(").empty());
    EXPECT_TRUE(user32.classRegistered);
}

struct DialogCase {
    const char* name;
    const VariantSettings* row;
    std::string filter;
};

class MovieDialogTest : public WinMainTest, public testing::WithParamInterface<DialogCase> {};

TEST_P(MovieDialogTest, AsksForTheVariantsMovieFromTheProgramsFolder) {
    testVariant = *GetParam().row;

    RunWinMain();

    ASSERT_TRUE(comdlg32.request.has_value());
    const OpenFileRequestCopy& request = *comdlg32.request;
    EXPECT_EQ(request.record.lStructSize, 76u);
    EXPECT_EQ(request.record.hwndOwner, nullptr);
    EXPECT_EQ(request.filter, GetParam().filter);
    EXPECT_EQ(request.record.lpstrCustomFilter, nullptr);
    EXPECT_EQ(request.record.nMaxCustFilter, 0u);
    EXPECT_EQ(request.record.nFilterIndex, 1u);
    EXPECT_NE(request.record.lpstrFile, nullptr);
    EXPECT_EQ(request.firstFileByte, '\0');
    EXPECT_EQ(request.record.nMaxFile, 256u);
    EXPECT_EQ(request.record.lpstrFileTitle, nullptr);
    EXPECT_EQ(request.record.nMaxFileTitle, 0u);
    EXPECT_EQ(request.initialFolder, "/home/ann/games/");
    EXPECT_EQ(request.title, GetParam().row->dialogTitle);
    EXPECT_EQ(request.record.Flags, 0x1800u);
    EXPECT_EQ(request.record.hInstance, nullptr);
    EXPECT_EQ(request.record.lpstrDefExt, nullptr);
}

const DialogCase dialogCases[] = {
    {"Bik4", &bik4Row, std::string("BIK Movie *.BIK\0*.BIK\0\0", 23)},
    {"Bik5", &bik5Row, std::string("BIK Movie *.BIK\0*.BIK\0\0", 23)},
    {"Rpl23", &rpl23Row, std::string("RPL Movie *.RPL\0*.RPL\0\0", 23)},
};

INSTANTIATE_TEST_SUITE_P(Variants, MovieDialogTest, testing::ValuesIn(dialogCases),
                         [](const testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

}  // namespace
