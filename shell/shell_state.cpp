#include "shell/shell_state.h"

HINSTANCE appInstance = nullptr;
HWND mainWindow = nullptr;
OPENFILENAMEA MovieFileRequest = {};
