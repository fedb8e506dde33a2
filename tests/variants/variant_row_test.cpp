// A program's own row of variant settings (variants/<program>.cpp), linked with the system and the doubles in
// place of the tests' row: it is the row the program must carry, the program's dialog asks for its kind of
// movie, and a chosen movie plays on the row's path in the row's chroma order.
#include <gtest/gtest.h>

#include <string>

#include "binkplay/device_and_movie.h"
#include "binkplay/frame_textures.h"
#include "doubles.h"
#include "shell/winmain.h"

using namespace doubles;

namespace {

// EXPECTED_ROW names the row of test_variant.h that this program must carry.
const VariantSettings& expected = EXPECTED_ROW;

TEST(VariantRow, IsTheRowThisProgramMustCarry) {
    EXPECT_STREQ(variantSettings.dialogTitle, expected.dialogTitle);
    EXPECT_STREQ(variantSettings.filterDescription, expected.filterDescription);
    EXPECT_STREQ(variantSettings.filterPattern, expected.filterPattern);
    EXPECT_EQ(variantSettings.playbackPath, expected.playbackPath);
    EXPECT_EQ(variantSettings.chromaOrder, expected.chromaOrder);
}

TEST(VariantRow, TheProgramAsksForItsMoviesAndPlaysTheChosenOneOnItsPath) {
    ResetAllDoubles();
    comdlg32.choice = "/home/ann/movies/intro";
    InstallFakePlayerLibrary();
    CreateDirect3DObject();  // the start-up initializer, as before any WinMain
    char commandLine[] = "";

    EXPECT_EQ(WinMain(nullptr, nullptr, commandLine, SW_SHOWNORMAL), 0);

    ASSERT_TRUE(comdlg32.request.has_value());
    EXPECT_EQ(comdlg32.request->title, expected.dialogTitle);
    EXPECT_EQ(comdlg32.request->filter,
              std::string(expected.filterDescription) + '\0' + expected.filterPattern + '\0' + '\0');
    const bool bink = !JournalLinesStartingWith("BinkOpen(").empty();
    const bool playerLibrary = !JournalLinesStartingWith("LoadLibraryA(").empty();
    EXPECT_EQ(bink, expected.playbackPath == PlaybackPath::Bink);
    EXPECT_EQ(playerLibrary, expected.playbackPath == PlaybackPath::PlayerLibrary);
    if (bink) {
        // The decoder's Cr slot gets the Cr texture's memory in the standard order, the Cb texture's when swapped.
        ASSERT_FALSE(binkw32.registrations.empty());
        const int crSource = expected.chromaOrder == ChromaOrder::Standard ? PlaneCr : PlaneCb;
        EXPECT_EQ(binkw32.registrations[0].buffers[0].planes[PlaneCr].address,
                  StateOf(frameTextureSet.entries[0].textures[crSource]).memory.data());
    }
}

}  // namespace
