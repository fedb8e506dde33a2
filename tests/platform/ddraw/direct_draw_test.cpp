// The DirectDraw object: how it is made, its interfaces, the exclusive full-screen level, the display modes
// and the primary surfaces it makes.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "ddraw_fixture.h"
#include "owner_window.h"

namespace {

GUID someDriver = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

struct CreateCase {
    const char* name;
    GUID* driver;
    bool aggregated;
    bool withPlaceForTheObject;
    HRESULT expected;
};

class Create : public testing::TestWithParam<CreateCase> {};

TEST_P(Create, MakesOnlyTheDefaultDriversObjectUnaggregated) {
    const CreateCase& c = GetParam();
    IDirectDraw* made = reinterpret_cast<IDirectDraw*>(0x1);
    IUnknown* outer = c.aggregated ? reinterpret_cast<IUnknown*>(&someDriver) : nullptr;
    EXPECT_EQ(DirectDrawCreate(c.driver, c.withPlaceForTheObject ? &made : nullptr, outer), c.expected);
    if (!c.withPlaceForTheObject)
        return;
    EXPECT_EQ(made != nullptr, c.expected == DD_OK);
    if (made != nullptr) {
        EXPECT_EQ(made->Release(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, Create,
                         testing::Values(CreateCase{"DefaultDriver", nullptr, false, true, DD_OK},
                                         CreateCase{"NamedDriver", &someDriver, false, true, DDERR_INVALIDPARAMS},
                                         CreateCase{"Aggregated", nullptr, true, true, DDERR_INVALIDPARAMS},
                                         CreateCase{"NoPlaceForTheObject", nullptr, false, false, DDERR_INVALIDPARAMS}),
                         [](const auto& info) { return std::string(info.param.name); });

using DirectDrawObject = DirectDrawTest;

TEST_F(DirectDrawObject, AnswersForItsTwoInterfacesEachCountingItsOwnReferences) {
    IUnknown* asked = nullptr;
    EXPECT_EQ(directDraw->QueryInterface(IID_IDirectDraw, reinterpret_cast<void**>(&asked)), S_OK);
    EXPECT_EQ(asked, directDraw);
    EXPECT_EQ(directDraw->Release(), 1u);

    EXPECT_EQ(display->AddRef(), 2u);
    EXPECT_EQ(display->Release(), 1u);
    EXPECT_EQ(display->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&asked)), S_OK);
    EXPECT_EQ(asked, display);
    EXPECT_EQ(display->Release(), 1u);

    // The second interface goes on working after the first is gone: they share one display.
    EXPECT_EQ(directDraw->Release(), 0u);
    directDraw = nullptr;
    SetExclusiveLevel();
}

TEST_F(DirectDrawObject, RefusesAnInterfaceItDoesNotHaveAndANullAnswer) {
    void* asked = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(directDraw->QueryInterface(someDriver, &asked), E_NOINTERFACE);
    EXPECT_EQ(asked, nullptr);
    asked = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(display->QueryInterface(someDriver, &asked), E_NOINTERFACE);
    EXPECT_EQ(asked, nullptr);
    EXPECT_EQ(directDraw->QueryInterface(IID_IDirectDraw2, nullptr), E_POINTER);
    EXPECT_EQ(display->QueryInterface(IID_IDirectDraw2, nullptr), E_POINTER);
}

struct LevelCase {
    const char* name;
    DWORD flags;
    HRESULT expected;
    bool exclusive;  // whether modes and surfaces can then be made
};

class CooperativeLevel : public DirectDrawTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(CooperativeLevel, OnlyExclusiveFullScreenTakesTheDisplay) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(display->SetCooperativeLevel(nullptr, c.flags), c.expected);

    const HRESULT afterwards = c.exclusive ? DD_OK : DDERR_NOEXCLUSIVEMODE;
    EXPECT_EQ(display->SetDisplayMode(640, 480, 32, 0, 0), afterwards);
    DDSURFACEDESC desc = PrimaryDescription(false);
    EXPECT_EQ(display->CreateSurface(&desc, &primary, nullptr), afterwards);
    EXPECT_EQ(primary != nullptr, c.exclusive);
}

INSTANTIATE_TEST_SUITE_P(Levels, CooperativeLevel,
                         testing::Values(LevelCase{"ExclusiveFullScreen", DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, DD_OK,
                                                   true},
                                         LevelCase{"Normal", DDSCL_NORMAL, DD_OK, false},
                                         LevelCase{"FullScreenAlone", DDSCL_FULLSCREEN, DDERR_INVALIDPARAMS, false},
                                         LevelCase{"ExclusiveAlone", DDSCL_EXCLUSIVE, DDERR_INVALIDPARAMS, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectDrawObject, TheExclusiveLevelSetThroughTheFirstInterfaceHoldsForTheSecond) {
    ASSERT_EQ(directDraw->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    EXPECT_EQ(display->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
}

// The program hands over its own window, hidden; the display shows full screen on it rather than on a window
// of its own, and gives it back hidden when it is let go.
TEST_F(DirectDrawObject, TheExclusiveDisplayShowsOnTheWindowThatAskedForIt) {
    OwnerWindow window;
    ASSERT_EQ(SDL_GetWindowFlags(window.sdl) & SDL_WINDOW_SHOWN, 0u);

    ASSERT_EQ(display->SetCooperativeLevel(window.handle, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    const Uint32 taken = SDL_GetWindowFlags(window.sdl);
    EXPECT_NE(taken & SDL_WINDOW_SHOWN, 0u);
    EXPECT_EQ(taken & SDL_WINDOW_FULLSCREEN_DESKTOP, static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    // Pictures land in the window's own pixels, stretched there; no renderer shades them on the way.
    EXPECT_EQ(SDL_GetRenderer(window.sdl), nullptr);
    DDSURFACEDESC desc = PrimaryDescription(false);
    ASSERT_EQ(display->CreateSurface(&desc, &primary, nullptr), DD_OK);
    desc = {};
    desc.dwSize = sizeof desc;
    ASSERT_EQ(primary->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr), DD_OK);
    for (DWORD y = 0; y < desc.dwHeight; ++y)
        std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch), desc.dwWidth,
                    0x00336699u);
    ASSERT_EQ(primary->Unlock(desc.lpSurface), DD_OK);
    EXPECT_EQ(window.CentreColour(), (std::array<int, 3>{0x33, 0x66, 0x99}));
    primary->Release();
    primary = nullptr;

    display->Release();
    display = nullptr;
    directDraw->Release();
    directDraw = nullptr;
    EXPECT_EQ(user32::SdlWindowOf(window.handle), window.sdl) << "the program's window went with the display";
    EXPECT_EQ(SDL_GetWindowFlags(window.sdl) & SDL_WINDOW_SHOWN, 0u);
}

struct ModeCase {
    const char* name;
    DWORD width, height, bits;
    HRESULT expected;
    DWORD pitch = 0, redMask = 0, greenMask = 0, blueMask = 0;  // of surfaces made in the mode, when it was taken
};

class DisplayMode : public DirectDrawTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(DisplayMode, OnlySixteenAndThirtyTwoBitModesExistAndSurfacesTakeTheirLayout) {
    const ModeCase& c = GetParam();
    SetExclusiveLevel();
    EXPECT_EQ(display->SetDisplayMode(c.width, c.height, c.bits, 0, 0), c.expected);
    if (c.expected != DD_OK)
        return;
    DDSURFACEDESC desc = PrimaryDescription(false);
    ASSERT_EQ(display->CreateSurface(&desc, &primary, nullptr), DD_OK);
    DDSURFACEDESC described = {};
    ASSERT_EQ(primary->GetSurfaceDesc(&described), DD_OK);
    EXPECT_EQ(described.dwWidth, c.width);
    EXPECT_EQ(described.dwHeight, c.height);
    EXPECT_EQ(described.lPitch, static_cast<LONG>(c.pitch));
    EXPECT_EQ(described.ddpfPixelFormat.dwFlags, DDPF_RGB);
    EXPECT_EQ(described.ddpfPixelFormat.dwRGBBitCount, c.bits);
    EXPECT_EQ(described.ddpfPixelFormat.dwRBitMask, c.redMask);
    EXPECT_EQ(described.ddpfPixelFormat.dwGBitMask, c.greenMask);
    EXPECT_EQ(described.ddpfPixelFormat.dwBBitMask, c.blueMask);
    EXPECT_EQ(described.ddsCaps.dwCaps, DDSCAPS_PRIMARYSURFACE);
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayMode,
                         testing::Values(ModeCase{"ThirtyTwoBits", 640, 480, 32, DD_OK, 2560, 0xFF0000, 0xFF00, 0xFF},
                                         ModeCase{"SixteenBits", 640, 480, 16, DD_OK, 1280, 0xF800, 0x07E0, 0x001F},
                                         ModeCase{"SixteenBitsSmaller", 320, 200, 16, DD_OK, 640, 0xF800, 0x07E0,
                                                  0x001F},
                                         ModeCase{"EightBits", 640, 480, 8, DDERR_INVALIDPARAMS},
                                         ModeCase{"TwentyFourBits", 640, 480, 24, DDERR_INVALIDPARAMS},
                                         ModeCase{"NoWidth", 0, 480, 32, DDERR_INVALIDPARAMS}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SurfaceCase {
    const char* name;
    DWORD flags;
    DWORD caps;
    DWORD backBuffers;
    HRESULT expected;
};

class PrimarySurface : public DirectDrawTest, public testing::WithParamInterface<SurfaceCase> {};

TEST_P(PrimarySurface, IsMadeAloneOrWithOneFlippingBackBufferOnly) {
    const SurfaceCase& c = GetParam();
    SetExclusiveLevel();
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = c.flags;
    desc.ddsCaps.dwCaps = c.caps;
    desc.dwBackBufferCount = c.backBuffers;
    primary = reinterpret_cast<IDirectDrawSurface*>(0x1);
    EXPECT_EQ(display->CreateSurface(&desc, &primary, nullptr), c.expected);
    if (c.expected != DD_OK) {
        EXPECT_EQ(primary, nullptr);
        return;
    }
    ASSERT_NE(primary, nullptr);
    DDSCAPS asked = {DDSCAPS_BACKBUFFER};
    EXPECT_EQ(primary->GetAttachedSurface(&asked, &backBuffer), c.backBuffers == 1 ? DD_OK : DDERR_GENERIC);
    EXPECT_EQ(backBuffer != nullptr, c.backBuffers == 1);
    DDSURFACEDESC described = {};
    ASSERT_EQ(primary->GetSurfaceDesc(&described), DD_OK);
    EXPECT_EQ(described.ddsCaps.dwCaps, c.caps | (c.backBuffers == 1 ? DDSCAPS_FRONTBUFFER : 0));
}

constexpr DWORD kFlipping = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
constexpr DWORD kWithCount = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;

INSTANTIATE_TEST_SUITE_P(
    Descriptions, PrimarySurface,
    testing::Values(SurfaceCase{"Alone", DDSD_CAPS, DDSCAPS_PRIMARYSURFACE, 0, DD_OK},
                    SurfaceCase{"WithOneBackBuffer", kWithCount, kFlipping, 1, DD_OK},
                    SurfaceCase{"WithTwoBackBuffers", kWithCount, kFlipping, 2, DDERR_INVALIDPARAMS},
                    SurfaceCase{"BackBufferWithoutFlipping", kWithCount, DDSCAPS_PRIMARYSURFACE, 1,
                                DDERR_INVALIDPARAMS},
                    SurfaceCase{"FlippingWithoutBackBuffer", DDSD_CAPS, kFlipping, 0, DDERR_INVALIDPARAMS},
                    SurfaceCase{"NotThePrimary", DDSD_CAPS, 0, 0, DDERR_INVALIDPARAMS},
                    SurfaceCase{"CapsNotMarkedValid", 0, DDSCAPS_PRIMARYSURFACE, 0, DDERR_INVALIDPARAMS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectDrawObject, MakesNoSurfaceWithoutADescriptionOrForAnOuterObject) {
    SetExclusiveLevel();
    DDSURFACEDESC desc = PrimaryDescription(false);
    EXPECT_EQ(display->CreateSurface(nullptr, &primary, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(display->CreateSurface(&desc, nullptr, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(display->CreateSurface(&desc, &primary, directDraw), DDERR_INVALIDPARAMS);
    EXPECT_EQ(primary, nullptr);
}

}  // namespace
