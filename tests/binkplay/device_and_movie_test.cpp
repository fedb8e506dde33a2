#include "binkplay/device_and_movie.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "binkplay_fixture.h"

using namespace doubles;

namespace {

class DeviceAndMovieTest : public binkplay_test::BinkPathTest {
protected:
    void SetUp() override {
        BinkPathTest::SetUp();
        CreateDirect3DObject();
        ClearJournal();
    }
};

TEST(Direct3DObject, IsCreatedOnceBeforeAnyTestWithSdkVersion32) {
    EXPECT_EQ(Direct3DCreatedAtStartUp(), std::vector<UINT>{32});
}

TEST_F(DeviceAndMovieTest, CreateDirect3DObjectKeepsWhatDirect3DCreate9Returns) {
    direct3DObject = nullptr;

    CreateDirect3DObject();

    EXPECT_EQ(Journal(), std::vector<std::string>{Call("Direct3DCreate9", 32u)});
    EXPECT_EQ(direct3DObject, d3d9.direct3DObjects.back());
}

TEST_F(DeviceAndMovieTest, DeviceIsFullScreen800By600WithAFreshPresentationRecord) {
    std::memset(&presentationParameters, 0xAB, sizeof presentationParameters);

    EXPECT_TRUE(CreateVideoDevice(FakeMainWindow()));

    EXPECT_EQ(Journal(), std::vector<std::string>{Call("CreateDevice", 0u, 1u, FakeMainWindow(), 0x20u,
                                                       static_cast<const void*>(&presentationParameters))});
    ASSERT_TRUE(d3d9.presentation.has_value());
    const D3DPRESENT_PARAMETERS& p = *d3d9.presentation;
    EXPECT_EQ(p.BackBufferWidth, 800u);
    EXPECT_EQ(p.BackBufferHeight, 600u);
    EXPECT_EQ(p.BackBufferFormat, 21u);
    EXPECT_EQ(p.BackBufferCount, 1u);
    EXPECT_EQ(p.MultiSampleType, 0u);
    EXPECT_EQ(p.MultiSampleQuality, 0u);
    EXPECT_EQ(p.SwapEffect, 2u);
    EXPECT_EQ(p.hDeviceWindow, nullptr);
    EXPECT_EQ(p.Windowed, FALSE);
    EXPECT_EQ(p.EnableAutoDepthStencil, TRUE);
    EXPECT_EQ(p.AutoDepthStencilFormat, 75u);
    EXPECT_EQ(p.Flags, 0u);
    EXPECT_EQ(p.FullScreen_RefreshRateInHz, 0u);
    EXPECT_EQ(p.PresentationInterval, 0u);
    EXPECT_EQ(videoDevice, d3d9.devices.at(0));
}

TEST_F(DeviceAndMovieTest, OpeningTheMovieSetsUpSoundShadersBufferInfoAndHidesTheCursor) {
    ASSERT_TRUE(CreateVideoDevice(FakeMainWindow()));
    binkw32.frameBuffers = ScriptedFrameBuffers(2, 640, 480, true);
    ClearJournal();

    EXPECT_TRUE(OpenBinkMovie());

    const auto& journal = Journal();
    ASSERT_EQ(journal.size(), 13u);
    EXPECT_EQ(journal[0], Call("BinkSetSoundSystem", reinterpret_cast<void*>(&BinkOpenDirectSound), 0u));
    EXPECT_EQ(journal[1], Call("BinkOpen", "/home/ann/movies/intro.bik", 0x4000u));
    EXPECT_EQ(journal[2].rfind("CreateVertexDeclaration(", 0), 0u);
    EXPECT_EQ(journal[11], Call("BinkGetFrameBuffersInfo", &binkw32.movie, &frameTextureSet.descriptor));
    EXPECT_EQ(journal[12], Call("ShowCursor", FALSE));
    EXPECT_EQ(binkMovie, &binkw32.movie);
    EXPECT_EQ(frameTextureSet.descriptor.bufferCount, 2);
    EXPECT_EQ(frameTextureSet.descriptor.buffers[1].planes[PlaneA].allocate, 1);
    EXPECT_NE(yuvShaderSet.alphaShader, nullptr);
}

struct ScaleCase {
    uint32_t width;
    uint32_t height;
    float scaleX;
    float scaleY;
};

class MovieScale : public DeviceAndMovieTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(MovieScale, StretchesTheMovieOverTheWholeBackBuffer) {
    binkw32.movie.width = GetParam().width;
    binkw32.movie.height = GetParam().height;
    ASSERT_TRUE(InitBinkPlayback(FakeMainWindow()));

    EXPECT_EQ(scaleX, GetParam().scaleX);
    EXPECT_EQ(scaleY, GetParam().scaleY);
    EXPECT_EQ(d3d9.presentation->BackBufferWidth, 800u);
    EXPECT_EQ(d3d9.presentation->BackBufferHeight, 600u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MovieScale,
                         testing::Values(ScaleCase{640, 480, 1.25f, 1.25f}, ScaleCase{320, 240, 2.5f, 2.5f},
                                         ScaleCase{640, 272, 1.25f, static_cast<float>(600.0 / 272.0)},
                                         ScaleCase{1920, 1080, static_cast<float>(800.0 / 1920.0),
                                                   static_cast<float>(600.0 / 1080.0)}));

TEST_F(DeviceAndMovieTest, A640By272MovieIsStretchedNotLetterboxed) {
    binkw32.movie = {640, 272, 10, 1};
    ASSERT_TRUE(InitBinkPlayback(FakeMainWindow()));

    EXPECT_NEAR(scaleY, 2.2059f, 0.0001f);
}

struct StartFailure {
    const char* name;
    std::function<void()> script;
    bool initResult;
    std::vector<std::string> messageBoxes;
    bool movieOpened;
    bool bufferInfoRead;
};

void PrintTo(const StartFailure& c, std::ostream* os) { *os << c.name; }

class StartFailures : public DeviceAndMovieTest, public testing::WithParamInterface<StartFailure> {};

TEST_P(StartFailures, TellTheUserAsTheRowSaysAndAskToQuit) {
    const StartFailure& c = GetParam();
    c.script();
    frameTextureSet.descriptor = {};

    EXPECT_EQ(InitBinkPlayback(FakeMainWindow()), c.initResult);

    EXPECT_EQ(JournalLinesStartingWith("MessageBoxA("), c.messageBoxes);
    EXPECT_EQ(JournalLinesStartingWith("PostQuitMessage("), std::vector<std::string>{Call("PostQuitMessage", 0)});
    EXPECT_EQ(Journal().back(), Call("PostQuitMessage", 0));
    EXPECT_EQ(JournalLinesStartingWith("BinkOpen(").size(), c.movieOpened ? 1u : 0u);
    EXPECT_EQ(JournalLinesStartingWith("BinkGetFrameBuffersInfo(").size(), c.bufferInfoRead ? 1u : 0u);
    EXPECT_TRUE(JournalLinesStartingWith("BinkClose(").empty());
    EXPECT_TRUE(JournalLinesStartingWith("ShowCursor(").empty());
    EXPECT_EQ(frameTextureSet.descriptor.bufferCount, 0);
}

const std::string Direct3DError = Call("MessageBoxA", FakeMainWindow(), "Error create Direct3D", nullptr, 0u);
const std::string BinkError = Call("MessageBoxA", nullptr, "Error create Bink", nullptr, 0u);

const StartFailure startFailures[] = {
    {"DeviceRefused", [] { d3d9.createDeviceFails = true; }, false, {Direct3DError}, false, false},
    {"NoDirect3DObject", [] { direct3DObject = nullptr; }, false, {Direct3DError}, false, false},
    {"MovieDoesNotOpen", [] { binkw32.openFails = true; }, true, {BinkError}, true, false},
    {"DeclarationRefused", [] { d3d9.declarationFails = true; }, true, {}, true, false},
    {"ShaderObjectRefused", [] { d3d9.failingShaderCreations = {2}; }, true, {}, true, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, StartFailures, testing::ValuesIn(startFailures),
                         [](const testing::TestParamInfo<StartFailure>& info) { return info.param.name; });

}  // namespace
