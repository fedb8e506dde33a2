// The command line as the platform's shells give it. A program started by a bare name, as a terminal or a desktop's
// menu starts an installed one, gets the name as typed: it holds no folder, so the dialog opens in its default, the
// current folder. A program started by a path gets that path made absolute. Each argument is a file the program is
// asked to open and gets its absolute path, as the shell passes a file it opens, so that a relative path names its
// own folder. Every one is in double quotes, so that a folder reads the same with or without blanks.
#include <filesystem>
#include <string>
#include <string_view>

#include "kernel32/kernel32.h"
#include "kernel32/program_arguments.h"

namespace {

std::string commandLine;

// Lexically, without resolving symbolic links: a link to the program in another folder makes that folder the
// program's folder, and a file's folder is shown by the name the user gave it. Left as given when there is no
// current folder to start from.
std::string AbsolutePath(std::string_view path) {
    std::error_code noCurrentFolder;
    const std::filesystem::path absolute = std::filesystem::absolute(path, noCurrentFolder);
    return noCurrentFolder ? std::string(path) : absolute.lexically_normal().string();
}

std::string ProgramAsStarted(std::string_view argument0) {
    const bool bareName = argument0.find('/') == std::string_view::npos;
    return bareName ? std::string(argument0) : AbsolutePath(argument0);
}

std::string FileToOpen(std::string_view argument) { return argument.empty() ? std::string() : AbsolutePath(argument); }

void AppendQuoted(std::string& line, std::string_view argument) {
    line += '"';
    line += argument;
    line += '"';
}

}  // namespace

namespace kernel32 {

void SetProgramArguments(int argc, char** argv) {
    commandLine.clear();
    if (argc < 1 || argv[0] == nullptr)
        return;
    AppendQuoted(commandLine, ProgramAsStarted(argv[0]));
    for (int i = 1; i < argc; ++i) {
        commandLine += ' ';
        AppendQuoted(commandLine, FileToOpen(argv[i]));
    }
}

}  // namespace kernel32

extern "C" LPSTR WINAPI GetCommandLineA() { return commandLine.data(); }
