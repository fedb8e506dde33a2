// Libraries are shared objects. "NAME.DLL" (any case, with or without the extension, directory parts
// ignored) maps to "libname.so": looked for beside the program (the folder of /proc/self/exe) first, as the
// platform does, then in the installation's private library folder relative to it, then through the dynamic
// linker's usual search path. Procedures are found by their exported names.
#include <dlfcn.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "kernel32/kernel32.h"
#include "kernel32/program_folders.h"

namespace {

std::string SharedObjectName(std::string name) {
    const size_t folderEnd = name.find_last_of("\\/");
    if (folderEnd != std::string::npos)
        name.erase(0, folderEnd + 1);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.size() > 4 && name.ends_with(".dll"))
        name.resize(name.size() - 4);
    return "lib" + name + ".so";
}

}  // namespace

extern "C" HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
    if (fileName == nullptr || *fileName == '\0')
        return nullptr;
    const std::string sharedObject = SharedObjectName(fileName);
    for (const std::filesystem::path& folder : kernel32::ProgramFileFolders()) {
        if (void* library = dlopen((folder / sharedObject).c_str(), RTLD_NOW | RTLD_LOCAL))
            return static_cast<HMODULE>(library);
    }
    return static_cast<HMODULE>(dlopen(sharedObject.c_str(), RTLD_NOW | RTLD_LOCAL));
}

extern "C" FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
    // Lookups by ordinal (a number in place of the name) have no meaning for shared objects.
    if (module == nullptr || reinterpret_cast<uintptr_t>(procName) <= 0xFFFF)
        return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, procName));
}
