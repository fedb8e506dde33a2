// The command line the kernel stand-in builds from a program's arguments, in a folder of its own: a program in
// "bin/" and a link to it in "links/", both on PATH, the working directory for each case.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kernel32/kernel32.h"
#include "kernel32/program_arguments.h"

// The line GetCommandLineA gives for a program started with `arguments`, the program's own name first.
inline std::string CommandLineOf(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    kernel32::SetProgramArguments(static_cast<int>(arguments.size()), argv.data());
    return GetCommandLineA();
}

class CommandLine : public testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        folder = fs::temp_directory_path() / ("flickwright-command-line-" + std::to_string(getpid()));
        fs::create_directories(folder / "bin");
        fs::create_directories(folder / "links");
        fs::copy_file("/bin/true", folder / "bin" / "flickwright-bik5", fs::copy_options::overwrite_existing);
        fs::create_symlink(folder / "bin" / "flickwright-bik5", folder / "links" / "player");
        previousFolder = fs::current_path();
        fs::current_path(folder);
        const char* path = getenv("PATH");
        previousPath = path == nullptr ? "" : path;
        setenv("PATH", ((folder / "links").string() + ":" + (folder / "bin").string()).c_str(), 1);
    }

    void TearDown() override {
        setenv("PATH", previousPath.c_str(), 1);
        std::filesystem::current_path(previousFolder);
        std::filesystem::remove_all(folder);
    }

    std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

    std::filesystem::path folder;
    std::filesystem::path previousFolder;
    std::string previousPath;
};
