// The command line the kernel stand-in builds from argv. The folder the system derives from it is tested in
// tests/integration/kernel32/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line_fixture.h"

namespace {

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
        {{"flickwright-bik5", "C:\\movies\\intro.bik"},
         "\"flickwright-bik5\" " + Quoted(folder / "C:\\movies\\intro.bik")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLineOf(c.argv), c.expected) << c.argv.back();
}

}  // namespace
