// A recording double of the kernel: a scripted command line and scripted libraries with their exports.
#pragma once

#include <map>
#include <string>

#include <windows.h>

namespace doubles {

struct Kernel32Double {
    std::string commandLine = "\"C:\\Games\\Movies\\flickwright.exe\"";
    std::map<std::string, std::map<std::string, FARPROC>> libraries;
    int sleptMilliseconds = 0;
};

extern Kernel32Double kernel32;

void ResetKernel32();

// The module handle LoadLibraryA returns for a scripted library; null for any other name.
HMODULE FakeModule(const std::string& libraryName);

}  // namespace doubles
