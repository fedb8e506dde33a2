#include "kernel32_double.h"

#include "journal.h"

namespace doubles {

Kernel32Double kernel32;

void ResetKernel32() { kernel32 = Kernel32Double{}; }

HMODULE FakeModule(const std::string& libraryName) {
    auto found = kernel32.libraries.find(libraryName);
    if (found == kernel32.libraries.end())
        return nullptr;
    // The handle is the library's entry in the script, stable while the script lives.
    return reinterpret_cast<HMODULE>(&found->second);
}

}  // namespace doubles

using namespace doubles;

extern "C" {

LPSTR WINAPI GetCommandLineA() {
    Record(Call("GetCommandLineA"));
    return kernel32.commandLine.data();
}

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
    Record(Call("LoadLibraryA", Text{fileName}));
    return FakeModule(fileName);
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
    Record(Call("GetProcAddress", Text{procName}));
    for (auto& [name, exports] : kernel32.libraries) {
        if (reinterpret_cast<HMODULE>(&exports) != module)
            continue;
        auto found = exports.find(procName);
        return found == exports.end() ? nullptr : found->second;
    }
    return nullptr;
}

void WINAPI Sleep(DWORD milliseconds) {
    Record(Call("Sleep", milliseconds));
    kernel32.sleptMilliseconds += static_cast<int>(milliseconds);
}

}  // extern "C"
