// Which picks the dialog hands back to the program and which it refuses, saying why: a file that is not there, or a
// path that does not fit the program's buffer with its terminator.
#include "comdlg32/file_choice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "comdlg32/comdlg32.h"

namespace {

namespace fs = std::filesystem;
using comdlg32::Refusal;

class FileChoice : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("flickwright-file-choice-" + std::to_string(getpid()));
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // A movie file whose path is `length` characters: folders of 100 characters, then a name of 5 to 105.
    std::string MovieWithPathOf(size_t length) {
        fs::path folder = root;
        while (length - folder.string().size() - 1 > 105)
            folder /= std::string(100, 'd');
        const size_t nameLength = length - folder.string().size() - 1;
        fs::create_directories(folder);
        const std::string path = (folder / (std::string(nameLength - 4, 'm') + ".bik")).string();
        std::ofstream(path).put('x');
        return path;
    }

    fs::path root;
};

TEST_F(FileChoice, TakesWhatExistsAndFitsAndRefusesTheRestSayingWhy) {
    const DWORD mustExist = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    const std::string fits = MovieWithPathOf(255);
    const std::string tooLong = MovieWithPathOf(256);
    ASSERT_EQ(fits.size(), 255u);
    ASSERT_EQ(tooLong.size(), 256u);
    const std::string missing = root.string() + "/missing.bik";
    const struct {
        const char* name;
        std::string path;
        DWORD flags;
        Refusal refusal;
    } cases[] = {
        {"255 characters", fits, mustExist, Refusal::None},
        {"256 characters", tooLong, mustExist, Refusal::PathTooLong},
        {"missing", missing, mustExist, Refusal::FileNotFound},
        {"a folder", root.string(), mustExist, Refusal::FileNotFound},
        {"missing and too long", tooLong + "x", mustExist, Refusal::FileNotFound},
        {"nothing picked", "", mustExist, Refusal::FileNotFound},
        {"missing, and need not exist", missing, 0, Refusal::None},
        {"too long, and need not exist", missing + std::string(300, 'x'), 0, Refusal::PathTooLong},
    };
    comdlg32::DialogRequest request;
    request.fileBufferSize = 256;
    for (const auto& c : cases) {
        request.flags = c.flags;
        EXPECT_EQ(comdlg32::RefusalOf(c.path, request), c.refusal) << c.name;
    }
    const comdlg32::RefusalMessage said = comdlg32::MessageFor(Refusal::PathTooLong, tooLong, request);
    EXPECT_EQ(said.headline, "The path is too long for the program.");
    EXPECT_EQ(said.details, tooLong +
                                "\n\nIt has 256 characters; the program takes at most 255. Choose a file with a "
                                "shorter path.");
}

}  // namespace
