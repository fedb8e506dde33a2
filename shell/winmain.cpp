#include "shell/winmain.h"

#include <cstring>

#include "binkplay/bink_playback.h"
#include "replay/replay_playback.h"
#include "shell/initial_folder.h"
#include "shell/main_window.h"
#include "shell/movie_selection.h"
#include "shell/shell_state.h"
#include "shell/variant_settings.h"

namespace {

constexpr char MainWindowClass[] = "Sample";
constexpr char MainWindowTitle[] = "Sample Application";

void RunPlayback() {
    if (variantSettings.playbackPath == PlaybackPath::Bink)
        RunBinkPlayback();
    else
        RunReplayPlayback();
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA wcl;
    char buff[ShellTextSize];
    char buff2[ShellTextSize];
    char szFile[ShellTextSize];

    appInstance = instance;

    std::memset(&wcl, 0, sizeof wcl);
    wcl.style = CS_HREDRAW | CS_VREDRAW;
    wcl.lpfnWndProc = MainWindowProc;
    wcl.cbClsExtra = 0;
    wcl.cbWndExtra = 0;
    wcl.hInstance = appInstance;
    wcl.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wcl.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wcl.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
    wcl.lpszMenuName = nullptr;
    wcl.lpszClassName = MainWindowClass;
    if (!RegisterClassA(&wcl))
        return 0;

    mainWindow = CreateWindowExA(0, MainWindowClass, MainWindowTitle, WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                 nullptr, appInstance, nullptr);
    if (mainWindow == nullptr)
        return 0;

    DeriveInitialFolder(GetCommandLineA(), PathSeparator, buff, buff2);

    if (!SelectMovieFile(szFile, buff2))
        return 0;

    RunPlayback();

    DestroyWindow(mainWindow);
    UnregisterClassA(wcl.lpszClassName, wcl.hInstance);
    return 0;
}
