// The program's side of the file-dialog process, with the real dialog program beside the test: without a display
// the call fails at once rather than waiting, and a request no dialog program is there to take fails too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "comdlg32/comdlg32.h"

namespace {

BOOL AskForABikFile(char (&file)[256]) {
    OPENFILENAMEA request = {};
    request.lStructSize = 76;
    request.lpstrFilter = "BIK Movie *.BIK\0*.BIK\0";
    request.nFilterIndex = 1;
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.lpstrTitle = "Probe";
    return GetOpenFileNameA(&request);
}

TEST(FileDialogProcess, WithoutADisplayTheCallFailsAtOnceAndLeavesTheBufferAlone) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    char file[256] = "untouched";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(AskForABikFile(file));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
    EXPECT_STREQ(file, "untouched");
    if (display != nullptr)
        setenv("DISPLAY", saved.c_str(), 1);
}

TEST(FileDialogProcess, ARequestWithNoFileBufferIsRefusedBeforeAnyDialog) {
    OPENFILENAMEA request = {};
    request.lStructSize = 76;
    EXPECT_FALSE(GetOpenFileNameA(&request));
    EXPECT_FALSE(GetOpenFileNameA(nullptr));
}

}  // namespace
