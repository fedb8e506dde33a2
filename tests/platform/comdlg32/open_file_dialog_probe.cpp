// open_file_dialog_probe FOLDER: asks for a BIK file starting in FOLDER with a 256-byte buffer, as the shell
// does, and prints the call's result and the chosen path, after "heard PATH" for each path the choice listener heard.
#include <cstdio>

#include "comdlg32/choice_listener.h"
#include "comdlg32/comdlg32.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    char file[256] = "";
    OPENFILENAMEA request = {};
    request.lStructSize = 76;
    request.lpstrFilter = "BIK Movie *.BIK\0*.BIK\0";
    request.nFilterIndex = 1;
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.lpstrInitialDir = argv[1];
    request.lpstrTitle = "Probe";
    request.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    comdlg32::ListenToChoices([](const char* path) { std::printf("heard %s\n", path); });
    const BOOL result = GetOpenFileNameA(&request);
    std::printf("%d %s\n", result, file);
    return 0;
}
