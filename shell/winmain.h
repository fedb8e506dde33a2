// The program's entry, called by the run-time start-up after the start-up initializer.
#pragma once

#include <windows.h>

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
