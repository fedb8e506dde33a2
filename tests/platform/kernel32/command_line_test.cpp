// The command line the kernel stand-in builds from argv, and the folder the system derives from it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kernel32/kernel32.h"
#include "kernel32/program_arguments.h"
#include "shell/initial_folder.h"

namespace {

namespace fs = std::filesystem;

std::string CommandLineOf(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    kernel32::SetProgramArguments(static_cast<int>(arguments.size()), argv.data());
    return GetCommandLineA();
}

// The system's rule, in buffers of exactly its size, so that the sanitizers see any write past them.
std::string DerivedFolder(const std::string& commandLine) {
    const auto scratch = std::make_unique<char[]>(ShellTextSize);
    const auto folder = std::make_unique<char[]>(ShellTextSize);
    DeriveInitialFolder(commandLine.c_str(), '/', scratch.get(), folder.get());
    return folder.get();
}

// A folder with a program in "bin/" and a link to it in "links/", both on PATH, the working directory for each case.
class CommandLine : public testing::Test {
protected:
    void SetUp() override {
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
        fs::current_path(previousFolder);
        fs::remove_all(folder);
    }

    std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

    fs::path folder;
    fs::path previousFolder;
    std::string previousPath;
};

TEST_F(CommandLine, BareNameAsTypedPathAndFilesAbsoluteEveryOneQuoted) {
    const struct {
        std::vector<std::string> argv;
        std::string expected;
    } cases[] = {
        // Found through PATH, as a terminal or a menu finds it, and still given as typed.
        {{"flickwright-bik5"}, "\"flickwright-bik5\""},
        {{"player", "intro.bik"}, "\"player\" " + Quoted(folder / "intro.bik")},
        {{"/opt/games/flickwright-bik5"}, "\"/opt/games/flickwright-bik5\""},
        {{"bin/flickwright-bik5"}, Quoted(folder / "bin/flickwright-bik5")},
        {{"./links/../bin/flickwright-bik5"}, Quoted(folder / "bin/flickwright-bik5")},
        {{"links/player"}, Quoted(folder / "links/player")},
        {{"bin/flickwright-bik5", "one", "two words", ""},
         Quoted(folder / "bin/flickwright-bik5") + " " + Quoted(folder / "one") + " " + Quoted(folder / "two words") +
             " \"\""},
        {{"flickwright-bik5", "/home/ann/movies/intro.bik"}, "\"flickwright-bik5\" \"/home/ann/movies/intro.bik\""},
        {{"flickwright-bik5", "movies/../my movies/./intro.bik"},
         "\"flickwright-bik5\" " + Quoted(folder / "my movies/intro.bik")},
        {{"flickwright-bik5", "C:\\movies\\intro.bik"}, "\"flickwright-bik5\" " + Quoted(folder / "C:\\movies\\intro.bik")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLineOf(c.argv), c.expected) << c.argv.back();
}

// What the line is for: the system's own rule (last separator, then past the last double quote) gives no folder for
// a bare name, so the dialog opens in the current folder; the program's folder when it was started by a path; and
// the folder of a movie named on the command line, relative or absolute, as "open with" expects.
TEST_F(CommandLine, SystemRuleFindsTheFolderForEachWayOfStarting) {
    const std::string here = folder.string() + "/";
    const struct {
        std::vector<std::string> argv;
        std::string folder;
    } cases[] = {
        {{"flickwright-bik5"}, ""},
        {{"bin/flickwright-bik5"}, here + "bin/"},
        {{"flickwright-bik5", "intro.bik"}, here},
        {{"bin/flickwright-bik5", "intro.bik"}, here},
        {{"flickwright-bik5", "movies/intro.bik"}, here + "movies/"},
        {{"flickwright-bik5", "../intro.bik"}, folder.parent_path().string() + "/"},
        {{"flickwright-bik5", "/home/ann/movies/intro.bik"}, "/home/ann/movies/"},
        {{"/usr/bin/flickwright-bik5", "/home/ann/my movies/intro one.bik"}, "/home/ann/my movies/"},
        {{"flickwright-bik5", "/srv/demo/"}, "/srv/demo/"},
    };
    for (const auto& c : cases) {
        const std::string commandLine = CommandLineOf(c.argv);
        EXPECT_EQ(DerivedFolder(commandLine), c.folder) << commandLine;
    }
}

// The line has no bound of its own; the rule's buffers do. Everything up to the last separator and everything after
// it must each fit in 255 characters, or there is no folder and the dialog opens in the current one.
TEST_F(CommandLine, ACommandLineOfAnyLengthDerivesNoFolderPastTheBuffers) {
    // "fw" "/ddd/name": the prefix up to the last separator is the folder's length plus 8, the tail the name's plus
    // the closing quote.
    const auto movie = [](size_t folderLength, size_t nameLength) {
        return "/" + std::string(folderLength, 'd') + "/" + std::string(nameLength, 'n');
    };
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string folder;
    } cases[] = {
        {"prefix of 255 characters", {movie(247, 5)}, "/" + std::string(247, 'd') + "/"},
        {"prefix of 256 characters", {movie(248, 5)}, ""},
        {"tail of 255 characters", {movie(3, 254)}, "/ddd/"},
        {"tail of 256 characters", {movie(3, 255)}, ""},
        {"a folder of 100000 characters", {movie(100000, 5)}, ""},
        {"a name of 100000 characters", {movie(3, 100000)}, ""},
        {"a thousand movies", std::vector<std::string>(1000, movie(3, 5)), ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {"fw"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(DerivedFolder(CommandLineOf(argv)), c.folder) << c.name;
    }
}

}  // namespace
