#include "binkplay/bink_playback.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "binkplay_fixture.h"
#include "shell/main_window.h"

using namespace doubles;

namespace {

using Lines = std::vector<std::string>;

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Lines Repeat(const Lines& lines, int times) {
    Lines all;
    for (int i = 0; i < times; ++i)
        all = all + lines;
    return all;
}

class BinkPlaybackTest : public binkplay_test::BinkPathTest {
protected:
    void SetUp() override {
        BinkPathTest::SetUp();
        CreateDirect3DObject();
        startUpDirect3D = direct3DObject;
        binkw32.movie = {64, 32, 3, 1};
        binkw32.frameBuffers = ScriptedFrameBuffers(1, 64, 32, false);
        // The window's own procedure, so that closing it posts the quit request as in the program.
        user32.window = FakeMainWindow();
        user32.registeredClass.lpfnWndProc = MainWindowProc;
        user32.beforePeek = [this](int peek) {
            if (arrivals)
                arrivals(peek);
            if (peek > 1000) {
                ADD_FAILURE() << "the loop does not end";
                user32.quitPending = true;
            }
        };
        ClearJournal();
    }

    // Prepares device, movie, shaders and textures as RunBinkPlayback does, for the single-step tests.
    void StartPlayback() {
        ASSERT_TRUE(InitBinkPlayback(mainWindow));
        ASSERT_TRUE(CreateFrameTextures(videoDevice, frameTextureSet));
        ClearJournal();
    }

    IDirect3DTexture9* Texture(int plane) const { return frameTextureSet.entries[0].textures[plane]; }

    // The journal with arguments dropped and per-texture and drawing-state details left out; a release
    // names the Direct3D object or the device when it is one of them.
    Lines Outline() const {
        static const std::set<std::string> details = {
            "LockRect",       "UnlockRect",       "SetSamplerState",         "SetRenderState",      "SetTexture",
            "SetPixelShader", "GetBufferPointer", "SetPixelShaderConstantF", "SetVertexDeclaration"};
        Lines outline;
        for (const std::string& line : Journal()) {
            const std::string name = line.substr(0, line.find('('));
            if (details.count(name) != 0)
                continue;
            if (line == Call("Release", startUpDirect3D))
                outline.push_back("Release Direct3D");
            else if (!d3d9.devices.empty() && line == Call("Release", d3d9.devices[0]))
                outline.push_back("Release device");
            else
                outline.push_back(name);
        }
        return outline;
    }

    IDirect3D9* startUpDirect3D = nullptr;

public:
    std::function<void(int peek)> arrivals;  // runs before each PeekMessageA, to post messages as they arrive
};

// The pieces of a run, as the outline shows them.
const Lines ShowAndOpen = {"ShowWindow", "UpdateWindow", "CreateDevice", "BinkSetSoundSystem", "BinkOpen"};
const Lines Shaders = {"CreateVertexDeclaration",
                       "D3DXCompileShader",
                       "CreatePixelShader",
                       "Release",
                       "D3DXCompileShader",
                       "CreatePixelShader",
                       "Release"};
const Lines StartUp = ShowAndOpen + Shaders +
                      Lines{"BinkGetFrameBuffersInfo", "ShowCursor", "CreateTexture", "CreateTexture", "CreateTexture"};
const Lines Decode = {"PeekMessageA", "GetAsyncKeyState", "BinkWait",     "BinkRegisterFrameBuffers",
                      "BinkDoFrame",  "BinkShouldSkip",   "BinkNextFrame"};
const Lines SkipOne = {"BinkNextFrame", "BinkDoFrame", "BinkShouldSkip"};
Lines DecodeSkipping(int skips) {
    return Lines{"PeekMessageA", "GetAsyncKeyState", "BinkWait", "BinkRegisterFrameBuffers",
                 "BinkDoFrame",  "BinkShouldSkip"} +
           Repeat(SkipOne, skips) + Lines{"BinkNextFrame"};
}
const Lines Draw = {"Clear", "BeginScene", "DrawPrimitiveUP", "EndScene", "Present"};
const Lines CloseAndQuit = {"BinkPause", "BinkClose", "Release Direct3D", "Release device", "PostQuitMessage"};
const Lines EmptyFrameThenClose = Lines{"Clear", "BeginScene", "EndScene", "Present"} + CloseAndQuit;
const Lines Wait = {"PeekMessageA", "GetAsyncKeyState", "BinkWait", "Sleep"};
const Lines Message = {"PeekMessageA", "TranslateMessage", "DispatchMessageA"};
const Lines Quit = Message;

TEST_F(BinkPlaybackTest, DecodeLocksRegistersDecodesUnlocksAndAdvances) {
    StartPlayback();

    DecodeFrame(frameTextureSet);

    EXPECT_EQ(Journal(), (Lines{
                             Call("LockRect", Texture(PlaneY), 0u, nullptr, 0u),
                             Call("LockRect", Texture(PlaneCr), 0u, nullptr, 0u),
                             Call("LockRect", Texture(PlaneCb), 0u, nullptr, 0u),
                             Call("BinkRegisterFrameBuffers", binkMovie, &frameTextureSet.descriptor),
                             Call("BinkDoFrame", binkMovie),
                             Call("BinkShouldSkip", binkMovie),
                             Call("UnlockRect", Texture(PlaneY), 0u),
                             Call("UnlockRect", Texture(PlaneCr), 0u),
                             Call("UnlockRect", Texture(PlaneCb), 0u),
                             Call("BinkNextFrame", binkMovie),
                         }));
    ASSERT_EQ(binkw32.registrations.size(), 1u);
    EXPECT_EQ(binkw32.registrations[0].buffers[0].planes[PlaneY].address, StateOf(Texture(PlaneY)).memory.data());
    EXPECT_EQ(StateOf(Texture(PlaneY)).memory[0], 1) << "frame 1 is decoded straight into the Y texture";
    EXPECT_EQ(frameTextureSet.descriptor.buffers[0].planes[PlaneY].address, nullptr);
    EXPECT_EQ(binkMovie->currentFrame, 2u);
    EXPECT_TRUE(binkw32.misuse.empty());
}

TEST_F(BinkPlaybackTest, SkippedFramesAreDecodedUnderTheSameLocksWithNoEndTest) {
    binkw32.movie = {64, 32, 4, 2};
    binkw32.skippedFrames = {2};
    StartPlayback();

    DecodeFrame(frameTextureSet);

    const BinkMovie* movie = binkMovie;
    EXPECT_EQ(JournalFrom(3), (Lines{
                                  Call("BinkRegisterFrameBuffers", movie, &frameTextureSet.descriptor),
                                  Call("BinkDoFrame", movie),
                                  Call("BinkShouldSkip", movie),
                                  Call("BinkNextFrame", movie),
                                  Call("BinkDoFrame", movie),
                                  Call("BinkShouldSkip", movie),
                                  Call("UnlockRect", Texture(PlaneY), 0u),
                                  Call("UnlockRect", Texture(PlaneCr), 0u),
                                  Call("UnlockRect", Texture(PlaneCb), 0u),
                                  Call("BinkNextFrame", movie),
                              }));
    EXPECT_EQ(binkw32.decodedFrames, (std::vector<uint32_t>{2, 3}));
    EXPECT_EQ(binkMovie->currentFrame, 4u) << "the count, reached without an end test: only RenderFrame makes it";
    EXPECT_TRUE(binkw32.misuse.empty());
    EXPECT_FALSE(binkw32.closed);
}

TEST_F(BinkPlaybackTest, RenderClearsDrawsTheStretchedFrameAndPresents) {
    binkw32.movie = {640, 480, 3, 2};
    StartPlayback();

    RenderFrame();

    const Lines& journal = Journal();
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(journal[0], Call("Clear", 0u, nullptr, 7u, 0xFF000100u, 1.0f, 0u));
    EXPECT_EQ(journal[1], Call("BeginScene"));
    EXPECT_EQ(
        JournalLinesStartingWith("DrawPrimitiveUP("),
        Lines{Call("DrawPrimitiveUP", 5u, 2u,
                   Floats{{0, 0, 0, 1, 0, 0, 800, 0, 0, 1, 1, 0, 0, 600, 0, 1, 0, 1, 800, 600, 0, 1, 1, 1}}, 24u)});
    EXPECT_EQ(JournalLinesStartingWith("SetPixelShaderConstantF("),
              Lines{Call("SetPixelShaderConstantF", 0u, Floats{{1, 1, 1, 1}}, 1u)});
    EXPECT_EQ(journal[journal.size() - 2], Call("EndScene"));
    EXPECT_EQ(journal.back(), Call("Present", nullptr, nullptr, nullptr, nullptr));
}

TEST_F(BinkPlaybackTest, RenderAtTheEndPresentsAnEmptyFrameThenClosesReleasesAndQuits) {
    binkw32.movie = {64, 32, 3, 3};
    StartPlayback();
    IDirect3DDevice9* const device = videoDevice;

    RenderFrame();

    EXPECT_EQ(Journal(), (Lines{
                             Call("Clear", 0u, nullptr, 7u, 0xFF000100u, 1.0f, 0u),
                             Call("BeginScene"),
                             Call("EndScene"),
                             Call("Present", nullptr, nullptr, nullptr, nullptr),
                             Call("BinkPause", &binkw32.movie, 1),
                             Call("BinkClose", &binkw32.movie),
                             Call("Release", startUpDirect3D),
                             Call("Release", device),
                             Call("PostQuitMessage", 0),
                         }));
}

struct LoopRun {
    const char* name;
    std::function<void(BinkPlaybackTest&)> script;
    Lines outline;
};

void PrintTo(const LoopRun& c, std::ostream* os) { *os << c.name; }

class BinkPlaybackLoop : public BinkPlaybackTest, public testing::WithParamInterface<LoopRun> {};

TEST_P(BinkPlaybackLoop, RunsAsScripted) {
    GetParam().script(*this);

    RunBinkPlayback();

    EXPECT_EQ(Outline(), GetParam().outline);
    // The calls the outline shows without arguments always take these.
    const std::vector<std::pair<std::string, std::string>> fixedCalls = {
        {"PeekMessageA(", Call("PeekMessageA", nullptr, 0u, 0u, 1u)},
        {"GetAsyncKeyState(", Call("GetAsyncKeyState", 27)},
        {"Sleep(", Call("Sleep", 1u)},
        {"BinkWait(", Call("BinkWait", &binkw32.movie)},
        {"PostQuitMessage(", Call("PostQuitMessage", 0)},
    };
    for (const auto& [prefix, line] : fixedCalls)
        for (const std::string& journaled : JournalLinesStartingWith(prefix))
            EXPECT_EQ(journaled, line);
    EXPECT_TRUE(GraphicsMisuse().empty()) << GraphicsMisuse().front();
    EXPECT_TRUE(binkw32.misuse.empty()) << binkw32.misuse.front();
}

SHORT EscapeDown(int key) { return key == VK_ESCAPE ? static_cast<SHORT>(0x8000) : 0; }

const LoopRun loopRuns[] = {
    {"WholeMovieEndsWithAnEmptyFrame", [](BinkPlaybackTest&) {},
     StartUp + Decode + Draw + Decode + EmptyFrameThenClose + Quit},
    {"DecoderPacesTheFramesWithOneMillisecondSleeps",
     [](BinkPlaybackTest&) {
         binkw32.waitingCalls = {1, 2, 4};
     },
     StartUp + Wait + Wait + Decode + Draw + Wait + Decode + EmptyFrameThenClose + Quit},
    {"SkippedFramesAreDecodedButNeverDrawn",
     [](BinkPlaybackTest&) {
         binkw32.movie.frameCount = 6;
         binkw32.skippedFrames = {2, 3};
     },
     StartUp + Decode + Draw + DecodeSkipping(2) + Draw + Decode + EmptyFrameThenClose + Quit},
    // A decoder that is always behind: the skips stop on frame 3 of 4, and the advance after them ends the movie.
    {"SkipsStopShortOfTheLastFrameSoTheMovieStillEnds",
     [](BinkPlaybackTest&) {
         binkw32.movie.frameCount = 4;
         binkw32.skippedFrames = {1, 2, 3, 4};
     },
     StartUp + DecodeSkipping(2) + EmptyFrameThenClose + Quit},
    {"EscapeWhileMessagesKeepArrivingWaitsForAnEmptyQueue",
     [](BinkPlaybackTest& test) {
         binkw32.movie.frameCount = 100;
         user32.keyState = EscapeDown;
         test.arrivals = [](int peek) {
             if (peek <= 3)
                 PostToWindow(WM_KEYDOWN, VK_ESCAPE);
         };
     },
     StartUp + Repeat(Message + Lines{"DefWindowProcA"}, 3) + Lines{"PeekMessageA", "GetAsyncKeyState"} + CloseAndQuit},
    {"EscapeStateWithAnyUpperByteBitEndsPlayback",
     [](BinkPlaybackTest&) { user32.keyState = [](int key) -> SHORT { return key == VK_ESCAPE ? 0x0100 : 0; }; },
     StartUp + Lines{"PeekMessageA", "GetAsyncKeyState"} + CloseAndQuit},
    {"EscapeSeenOnlyAsPressedSinceTheLastCallIsIgnored",
     [](BinkPlaybackTest&) { user32.keyState = [](int) -> SHORT { return 1; }; },
     StartUp + Decode + Draw + Decode + EmptyFrameThenClose + Quit},
    {"ClosingTheWindowEndsThroughTheQuitRequestWithoutClosingTheMovie",
     [](BinkPlaybackTest& test) {
         binkw32.movie.frameCount = 100;
         test.arrivals = [](int peek) {
             if (peek == 2)
                 PostToWindow(WM_CLOSE);
         };
     },
     StartUp + Decode + Draw + Message + Lines{"PostQuitMessage"} + Quit},
    {"MovieThatDoesNotOpenEndsOnTheFirstPass", [](BinkPlaybackTest&) { binkw32.openFails = true; },
     ShowAndOpen + Lines{"MessageBoxA", "PostQuitMessage"} + Quit},
    {"ShaderSetThatCannotBeCreatedEndsOnTheFirstPass", [](BinkPlaybackTest&) { d3d9.declarationFails = true; },
     ShowAndOpen + Lines{"CreateVertexDeclaration", "PostQuitMessage"} + Quit},
    {"DeviceFailureEndsAtOnce", [](BinkPlaybackTest&) { d3d9.createDeviceFails = true; },
     Lines{"ShowWindow", "UpdateWindow", "CreateDevice", "MessageBoxA", "PostQuitMessage"}},
    {"TexturesThatCannotBeCreatedEndPlaybackSilently", [](BinkPlaybackTest&) { d3d9.failingTextureCreation = 2; },
     ShowAndOpen + Shaders +
         Lines{"BinkGetFrameBuffersInfo", "ShowCursor", "CreateTexture", "CreateTexture", "Release"}},
};

INSTANTIATE_TEST_SUITE_P(Runs, BinkPlaybackLoop, testing::ValuesIn(loopRuns),
                         [](const testing::TestParamInfo<LoopRun>& info) { return info.param.name; });

TEST_F(BinkPlaybackTest, ShowsTheMainWindowBeforeCreatingTheDevice) {
    binkw32.openFails = true;

    RunBinkPlayback();

    EXPECT_EQ(JournalFrom(0).at(0), Call("ShowWindow", FakeMainWindow(), 1));
    EXPECT_EQ(JournalFrom(0).at(1), Call("UpdateWindow", FakeMainWindow()));
    EXPECT_EQ(JournalLinesStartingWith("CreateDevice(").at(0).rfind("CreateDevice(0, 1, ", 0), 0u);
}

}  // namespace
