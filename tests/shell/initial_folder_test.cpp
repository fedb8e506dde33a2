#include "shell/initial_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct FolderCase {
    const char* name;
    std::string commandLine;
    char separator;
    std::string folder;
};

std::string Repeat(char c, size_t n) { return std::string(n, c); }

class InitialFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(InitialFolder, IsDerivedFromTheCommandLine) {
    const FolderCase& c = GetParam();
    // Guard bytes around each buffer catch any write past its 256 bytes.
    char scratch[ShellTextSize + 16];
    char folder[ShellTextSize + 16];
    std::memset(scratch, 0x5A, sizeof scratch);
    std::memset(folder, 0x5A, sizeof folder);

    DeriveInitialFolder(c.commandLine.c_str(), c.separator, scratch, folder);

    EXPECT_EQ(std::string(folder), c.folder);
    for (size_t i = ShellTextSize; i < sizeof scratch; ++i) {
        ASSERT_EQ(scratch[i], 0x5A) << "scratch overrun at " << i;
        ASSERT_EQ(folder[i], 0x5A) << "folder overrun at " << i;
    }
}

const FolderCase folderCases[] = {
    {"QuotedProgramPath", "\"C:\\Games\\Movies\\flickwright.exe\"", '\\', "C:\\Games\\Movies\\"},
    {"QuotedProgramPathWithTrailingBlank", "\"C:\\Games\\flickwright.exe\" ", '\\', "C:\\Games\\"},
    {"UnquotedArgumentWithBackslash", "\"C:\\Games\\fw.exe\" D:\\Movies\\intro.bik", '\\', " D:\\Movies\\"},
    {"QuotedArgument", "\"C:\\Games\\fw.exe\" \"D:\\My Movies\\intro.bik\"", '\\', "D:\\My Movies\\"},
    {"ArgumentWithoutBackslash", "\"C:\\Games\\fw.exe\" intro.bik", '\\', "C:\\Games\\"},
    {"NoBackslash", "flickwright.exe", '\\', ""},
    {"BackslashButNoQuote", "C:\\Games\\flickwright.exe", '\\', "C:\\Games\\"},
    {"RootFolder", "\"C:\\fw.exe\"", '\\', "C:\\"},
    {"EmptyCommandLine", "", '\\', ""},
    {"SlashSeparatedQuotedProgram", "\"/home/ann/games/flickwright-bik5\"", '/', "/home/ann/games/"},
    {"SlashSeparatedQuotedArgument", "\"/opt/fw/flickwright-bik5\" \"/home/ann/my movies/a.bik\"", '/',
     "/home/ann/my movies/"},
    {"SlashSeparatedUnquotedArgument", "\"/opt/fw/flickwright-bik5\" /srv/demo/", '/', " /srv/demo/"},
    {"SlashesIgnoredWhenSeparatorIsBackslash", "\"/opt/fw/flickwright-bik5\"", '\\', ""},
    {"PrefixOf255CharactersFits", Repeat('a', 254) + "\\x", '\\', Repeat('a', 254) + "\\"},
    {"PrefixOf256CharactersGivesNone", Repeat('a', 255) + "\\x", '\\', ""},
    {"QuotedPrefixOf256CharactersGivesNone", "\"" + Repeat('a', 254) + "\\\"", '\\', ""},
    {"TailOf255CharactersFits", "\"C:\\\" " + Repeat('t', 253), '\\', "C:\\"},
    {"TailOf256CharactersGivesNone", "\"C:\\" + Repeat('t', 256), '\\', ""},
    {"ThousandCharacterPathGivesNone", "\"C:\\" + Repeat('d', 1000) + "\\fw.exe\"", '\\', ""},
    {"ThousandCharacterTailGivesNone", "\"C:\\fw.exe\" " + Repeat('x', 1000), '\\', ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, InitialFolder, testing::ValuesIn(folderCases),
                         [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

}  // namespace
