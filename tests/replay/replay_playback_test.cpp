#include "replay/replay_playback.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "doubles.h"
#include "shell/shell_state.h"

using namespace doubles;

namespace {

char chosenPath[] = "/home/ann/movies/intro.rpl";

const char* const boundNames[] = {
    "Player_PassInDirectDrawObject",
    "Player_InitMovie",
    "Movie_GetFormat",
    "Player_InitVideo",
    "Movie_GetXSize",
    "Movie_GetYSize",
    "Player_InitPlaybackMode",
    "Player_BlankScreen",
    "Player_InitSoundSystem",
    "Player_InitSound",
    "Movie_GetSoundPrecision",
    "Movie_GetSoundChannels",
    "Movie_GetSoundRate",
    "Movie_SetSyncAdjust",
    "Player_InitMoviePlayback",
    "Player_StartTimer",
    "Movie_GetCurrentFrame",
    "Movie_GetTotalFrames",
    "Player_PlayFrame",
    "Player_StopTimer",
    "Player_ShutDownSound",
    "Player_ShutDownVideo",
    "Player_ShutDownMovie",
    "Player_ShutDownSoundSystem",
    "Player_ShutDownSoundSystem",
};

const RECT playRect = {0, 0, 640, 480};

class ReplayPlaybackTest : public testing::Test {
protected:
    void SetUp() override {
        ResetAllDoubles();
        testVariant = rpl23Row;
        mainWindow = FakeMainWindow();
        MovieFileRequest = {};
        MovieFileRequest.lpstrFile = chosenPath;
        InstallFakePlayerLibrary();
    }

    static std::vector<std::string> StartLines() {
        std::vector<std::string> lines = {
            Call("ShowWindow", FakeMainWindow(), 0),
            Call("UpdateWindow", FakeMainWindow()),
            Call("LoadLibraryA", "WINPLAY.DLL"),
        };
        for (const char* name : boundNames)
            lines.push_back(Call("GetProcAddress", name));
        return lines;
    }

    static std::string PlayFrameLine() {
        return Call("Player_PlayFrame", FakeMovieHandle, FakeVideoHandle, FakeSoundHandle, 0, Rect{playRect}, 0, 0, 0);
    }

    static std::vector<std::string> ShutDownLines() {
        return {
            Call("ShowWindow", FakeMainWindow(), 0), Call("Player_StopTimer", FakeMovieHandle),
            "Player_ShutDownSound(&sound)",          "Player_ShutDownVideo(&video)",
            "Player_ShutDownMovie(&movie)",          Call("Player_ShutDownSoundSystem"),
            Call("Player_ShutDownSoundSystem"),      Call("IDirectDraw2::Release"),
        };
    }

    static int FramesPlayed() { return static_cast<int>(JournalLinesStartingWith("Player_PlayFrame(").size()); }

    static bool EndsWith(const std::vector<std::string>& tail) {
        const auto& journal = Journal();
        return journal.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), journal.rbegin());
    }
};

TEST_F(ReplayPlaybackTest, WholeRunBindsSetsUpPlaysEveryFrameAndShutsDownInOrder) {
    winplay.totalFrames = 2;

    RunReplayPlayback();

    std::vector<std::string> expected = StartLines();
    const std::vector<std::string> rest = {
        Call("ShowCursor", 0),
        Call("DirectDrawCreate", nullptr, nullptr),
        Call("IDirectDraw::QueryInterface", std::string("IID_IDirectDraw2")),
        Call("IDirectDraw2::SetCooperativeLevel", FakeMainWindow(), 0x11u),
        Call("Player_PassInDirectDrawObject", FakeDirectDraw2()),
        "Player_InitMovie(&movie, 0, 0, \"/home/ann/movies/intro.rpl\", 2097152)",
        Call("Movie_GetFormat", FakeMovieHandle),
        Call("Movie_GetYSize", FakeMovieHandle),
        Call("Movie_GetYSize", FakeMovieHandle),
        Call("Movie_GetXSize", FakeMovieHandle),
        "Player_InitVideo(&video, 17, 320, 240, 0, 0, 0, 0, 640, 480, 0, 1, 13)",
        Call("Player_InitPlaybackMode", FakeMainWindow(), FakeVideoHandle, 1, 0),
        Call("Player_BlankScreen", Rect{playRect}),
        Call("Player_InitSoundSystem", FakeMainWindow()),
        Call("Movie_GetSoundPrecision", FakeMovieHandle),
        Call("Movie_GetSoundRate", FakeMovieHandle),
        Call("Movie_GetSoundChannels", FakeMovieHandle),
        Call("Movie_GetSoundPrecision", FakeMovieHandle),
        Call("Movie_GetSoundPrecision", FakeMovieHandle),
        "Player_InitSound(&sound, 16384, 1, 1, 4096, 1, 22050, 16, 0)",
        Call("Movie_SetSyncAdjust", FakeMovieHandle, FakeSoundHandle, 4),
        Call("Player_InitMoviePlayback", FakeMovieHandle, FakeVideoHandle, FakeSoundHandle),
        Call("Player_StartTimer", FakeMovieHandle),
        Call("Player_BlankScreen", Rect{playRect}),
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    for (int frame = 0; frame < 2; ++frame) {
        expected.push_back(Call("Movie_GetCurrentFrame", FakeMovieHandle));
        expected.push_back(Call("Movie_GetTotalFrames", FakeMovieHandle));
        expected.push_back(PlayFrameLine());
        expected.push_back(Call("GetAsyncKeyState", 0x1B));
    }
    expected.push_back(Call("Movie_GetCurrentFrame", FakeMovieHandle));
    expected.push_back(Call("Movie_GetTotalFrames", FakeMovieHandle));
    const std::vector<std::string> shutDown = ShutDownLines();
    expected.insert(expected.end(), shutDown.begin(), shutDown.end());

    EXPECT_EQ(Journal(), expected);
    // Only the IDirectDraw2 interface is released; the object itself is left to the process exit.
    EXPECT_EQ(ddraw.directDraw2References, 0u);
    EXPECT_EQ(ddraw.directDrawReferences, 1u);
}

struct SetUpCase {
    const char* name;
    int32_t width, height, precision, channels, rate;
    std::string initVideo;
    std::string initSound;
};

class ReplaySetUpTest : public ReplayPlaybackTest, public testing::WithParamInterface<SetUpCase> {};

TEST_P(ReplaySetUpTest, PassesTheMoviesSizeAndSoundFormatDerivedAsTheLibraryExpects) {
    const SetUpCase& c = GetParam();
    winplay.width = c.width;
    winplay.height = c.height;
    winplay.precision = c.precision;
    winplay.channels = c.channels;
    winplay.rate = c.rate;

    RunReplayPlayback();

    EXPECT_EQ(JournalLinesStartingWith("Player_InitVideo("), std::vector<std::string>{c.initVideo});
    EXPECT_EQ(JournalLinesStartingWith("Player_InitSound("), std::vector<std::string>{c.initSound});
}

const SetUpCase setUpCases[] = {
    {"Wide240Pcm16Mono", 320, 240, 16, 1, 22050,
     "Player_InitVideo(&video, 17, 320, 240, 0, 0, 0, 0, 640, 480, 0, 1, 13)",
     "Player_InitSound(&sound, 16384, 1, 1, 4096, 1, 22050, 16, 0)"},
    {"Square320Adpcm4Stereo", 320, 320, 4, 2, 11025,
     "Player_InitVideo(&video, 17, 320, 320, 0, -80, 0, 0, 640, 480, 0, 1, 13)",
     "Player_InitSound(&sound, 16384, 4, 0, 4096, 2, 11025, 4, 0)"},
    {"Short200Pcm8Stereo", 256, 200, 8, 2, 44100,
     "Player_InitVideo(&video, 17, 256, 200, 0, 40, 0, 0, 640, 480, 0, 1, 13)",
     "Player_InitSound(&sound, 16384, 1, 1, 4096, 2, 44100, 8, 0)"},
    {"Silent", 320, 240, 0, 0, 0, "Player_InitVideo(&video, 17, 320, 240, 0, 0, 0, 0, 640, 480, 0, 1, 13)",
     "Player_InitSound(&sound, 16384, 1, 1, 4096, 0, 0, 0, 0)"},
};

INSTANTIATE_TEST_SUITE_P(Movies, ReplaySetUpTest, testing::ValuesIn(setUpCases),
                         [](const testing::TestParamInfo<SetUpCase>& info) { return info.param.name; });

struct LoopCase {
    const char* name;
    int32_t totalFrames;
    int32_t initMoviePlaybackResult;
    int32_t failingFrame;      // Player_PlayFrame's first nonzero result, -1 for none
    int32_t escapeAfterFrame;  // Escape reads down once this many frames have played, -1 for never
    SHORT escapeState;
    int expectedFrames;
};

class ReplayLoopTest : public ReplayPlaybackTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(ReplayLoopTest, PlaysUntilTheFramesRunOutTheLibraryFailsOrEscapeIsDownThenStillShutsDown) {
    const LoopCase& c = GetParam();
    winplay.totalFrames = c.totalFrames;
    winplay.initMoviePlaybackResult = c.initMoviePlaybackResult;
    winplay.playFrameResult = [&c](int32_t frame) { return frame == c.failingFrame ? 7 : 0; };
    user32.keyState = [&c](int key) -> SHORT {
        return key == VK_ESCAPE && c.escapeAfterFrame >= 0 && winplay.currentFrame >= c.escapeAfterFrame ? c.escapeState
                                                                                                         : 0;
    };

    RunReplayPlayback();

    EXPECT_EQ(FramesPlayed(), c.expectedFrames);
    EXPECT_EQ(static_cast<int>(JournalLinesStartingWith("GetAsyncKeyState(").size()), c.expectedFrames);
    EXPECT_TRUE(EndsWith(ShutDownLines()));
}

const LoopCase loopCases[] = {
    {"FramesRunOut", 3, 0, -1, -1, 0, 3},
    {"EmptyMovie", 0, 0, -1, -1, 0, 0},
    {"TotalComparedSigned", -1, 0, -1, -1, 0, 0},
    {"FailedPlaybackSetUpPlaysNothing", 3, 5, -1, -1, 0, 0},
    {"FailedFrameIsTheLast", 5, 0, 1, -1, 0, 2},
    {"EscapeDownEndsAfterThatFrame", 5, 0, -1, 2, static_cast<SHORT>(0x8000), 2},
    {"EscapeDownOnTheFirstFrame", 5, 0, -1, 1, static_cast<SHORT>(0x8001), 1},
    {"EscapePressedEarlierButUpIsIgnored", 4, 0, -1, 1, 0x0001, 4},
};

INSTANTIATE_TEST_SUITE_P(Endings, ReplayLoopTest, testing::ValuesIn(loopCases),
                         [](const testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

struct FailureCase {
    const char* name;
    void (*script)();
    std::vector<std::string> expectedTail;
};

class ReplayFailureTest : public ReplayPlaybackTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ReplayFailureTest, TellsTheUserAndCallsNoEntry) {
    GetParam().script();

    RunReplayPlayback();

    EXPECT_TRUE(EndsWith(GetParam().expectedTail)) << testing::PrintToString(Journal());
    for (const std::string& line : Journal()) {
        EXPECT_NE(line.rfind("Player_", 0), 0u) << line;
        EXPECT_NE(line.rfind("Movie_", 0), 0u) << line;
        EXPECT_NE(line.rfind("IDirectDraw2::SetCooperativeLevel", 0), 0u) << line;
    }
}

const FailureCase failureCases[] = {
    {"LibraryMissing",
     [] { kernel32.libraries.clear(); },
     {Call("LoadLibraryA", "WINPLAY.DLL"), Call("MessageBoxA", nullptr, "Error load WINPLAY.DLL", nullptr, 0u)}},
    {"NameMissing",
     [] { kernel32.libraries["WINPLAY.DLL"].erase("Movie_GetSoundRate"); },
     {Call("GetProcAddress", "Player_ShutDownSoundSystem"), Call("GetProcAddress", "Player_ShutDownSoundSystem"),
      Call("MessageBoxA", nullptr, "Error load WINPLAY.DLL", nullptr, 0u)}},
    {"DirectDrawNotCreated",
     [] { ddraw.createFails = true; },
     {Call("ShowCursor", 0), Call("DirectDrawCreate", nullptr, nullptr), Call("ShowCursor", 1),
      Call("MessageBoxA", nullptr, "Error create DirectDraw", nullptr, 0u)}},
    {"NoDirectDraw2",
     [] { ddraw.noDirectDraw2 = true; },
     {Call("DirectDrawCreate", nullptr, nullptr), Call("IDirectDraw::QueryInterface", std::string("IID_IDirectDraw2")),
      Call("ShowCursor", 1), Call("MessageBoxA", nullptr, "Error create DirectDraw", nullptr, 0u)}},
};

INSTANTIATE_TEST_SUITE_P(Missing, ReplayFailureTest, testing::ValuesIn(failureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
