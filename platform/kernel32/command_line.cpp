// The command line in the form the platform's shell gives a program it opens a file with: the program's absolute
// path, then each argument, every one in double quotes, so that a file's folder reads the same with or without
// blanks. The path is made absolute lexically, without resolving symbolic links, so a link to the program in
// another folder makes that folder the program's folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "kernel32/kernel32.h"
#include "kernel32/program_arguments.h"

namespace {

std::string commandLine;

// A bare name was found through PATH, so it is looked up there the same way.
std::filesystem::path ProgramPath(const char* argument0) {
    namespace fs = std::filesystem;
    const std::string_view name = argument0;
    if (name.find('/') != std::string_view::npos)
        return fs::absolute(name).lexically_normal();
    const char* searchPath = std::getenv("PATH");
    std::string_view folders = searchPath == nullptr ? "" : searchPath;
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const fs::path candidate = fs::path(folders.substr(0, colon)) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return fs::absolute(candidate).lexically_normal();
        folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
    }
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored);
}

void AppendQuoted(std::string& line, std::string_view argument) {
    line += '"';
    line += argument;
    line += '"';
}

}  // namespace

void SetProgramArguments(int argc, char** argv) {
    commandLine.clear();
    if (argc < 1 || argv[0] == nullptr)
        return;
    AppendQuoted(commandLine, ProgramPath(argv[0]).string());
    for (int i = 1; i < argc; ++i) {
        commandLine += ' ';
        AppendQuoted(commandLine, argv[i]);
    }
}

extern "C" LPSTR WINAPI GetCommandLineA() { return commandLine.data(); }
