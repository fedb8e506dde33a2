// The command line the kernel stand-in builds from argv, and the folder the system derives from it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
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
    SetProgramArguments(static_cast<int>(arguments.size()), argv.data());
    return GetCommandLineA();
}

// A folder with a program in "bin/" and a link to it in "links/", the working directory for each case.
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
    }

    void TearDown() override {
        fs::current_path(previousFolder);
        fs::remove_all(folder);
    }

    std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

    fs::path folder;
    fs::path previousFolder;
};

TEST_F(CommandLine, ProgramPathIsAbsoluteAndEveryArgumentIsQuoted) {
    const struct {
        std::vector<std::string> argv;
        std::string expected;
    } cases[] = {
        {{"/opt/games/flickwright-bik5"}, "\"/opt/games/flickwright-bik5\""},
        {{"bin/flickwright-bik5"}, Quoted(folder / "bin/flickwright-bik5")},
        {{"./links/../bin/flickwright-bik5"}, Quoted(folder / "bin/flickwright-bik5")},
        {{"links/player"}, Quoted(folder / "links/player")},
        {{"bin/flickwright-bik5", "one", "two words", ""},
         Quoted(folder / "bin/flickwright-bik5") + " \"one\" \"two words\" \"\""},
        {{"bin/flickwright-bik5", "/home/ann/movies/intro.bik"},
         Quoted(folder / "bin/flickwright-bik5") + " \"/home/ann/movies/intro.bik\""},
        {{"bin/flickwright-bik5", "C:\\movies\\intro.bik"},
         Quoted(folder / "bin/flickwright-bik5") + " \"C:\\movies\\intro.bik\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLineOf(c.argv), c.expected) << c.argv.back();
}

// What the line is for: the system's own rule (last separator, then past the last double quote) gives the folder
// of a movie named on the command line, as "open with" expects, and the program's folder without one.
TEST_F(CommandLine, SystemRuleFindsTheFolderOfTheMovieNamedOnIt) {
    const struct {
        std::vector<std::string> arguments;
        std::string folder;
    } cases[] = {
        {{}, (folder / "bin/").string()},
        {{"/home/ann/movies/intro.bik"}, "/home/ann/movies/"},
        {{"/home/ann/my movies/intro one.bik"}, "/home/ann/my movies/"},
        {{"movies/intro.bik"}, "movies/"},
        {{"intro.bik"}, (folder / "bin/").string()},
        {{"/srv/demo/"}, "/srv/demo/"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {"bin/flickwright-bik5"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const std::string commandLine = CommandLineOf(argv);
        char scratch[ShellTextSize];
        char initialFolder[ShellTextSize];
        DeriveInitialFolder(commandLine.c_str(), '/', scratch, initialFolder);
        EXPECT_EQ(std::string(initialFolder), c.folder) << commandLine;
    }
}

TEST_F(CommandLine, BareProgramNameIsFoundThroughThePathLikeTheShellDid) {
    const std::string previousPath = getenv("PATH") == nullptr ? "" : getenv("PATH");
    setenv("PATH", ("/nonexistent:" + (folder / "links").string()).c_str(), 1);
    const std::string commandLine = CommandLineOf({"player", "x"});
    setenv("PATH", previousPath.c_str(), 1);
    EXPECT_EQ(commandLine, Quoted(folder / "links/player") + " \"x\"");
}

}  // namespace
