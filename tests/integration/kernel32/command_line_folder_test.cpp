// The folder the system derives from the command line the kernel stand-in builds from a program's arguments: where
// the open-file dialog opens for each way of starting the program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "command_line_fixture.h"
#include "shell/initial_folder.h"

namespace {

// The system's rule, in buffers of exactly its size, so that the sanitizers see any write past them.
std::string DerivedFolder(const std::string& commandLine) {
    const auto scratch = std::make_unique<char[]>(ShellTextSize);
    const auto folder = std::make_unique<char[]>(ShellTextSize);
    DeriveInitialFolder(commandLine.c_str(), '/', scratch.get(), folder.get());
    return folder.get();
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
