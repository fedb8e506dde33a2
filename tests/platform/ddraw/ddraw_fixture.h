// A DirectDraw object and its IDirectDraw2 interface, made afresh for each test on SDL's offscreen video driver.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "ddraw/ddraw_api.h"
#include "ddraw/ddraw_testing.h"

class DirectDrawTest : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    void SetUp() override {
        ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
        ASSERT_EQ(directDraw->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&display)), S_OK);
    }

    void TearDown() override {
        StopRecordingPresentedPictures();
        if (backBuffer != nullptr)
            backBuffer->Release();
        if (primary != nullptr)
            primary->Release();
        if (display != nullptr)
            display->Release();
        if (directDraw != nullptr)
            directDraw->Release();
    }

    void SetExclusiveLevel() {
        ASSERT_EQ(display->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    }

    // The description the player library asks for: the primary surface, with one back buffer when flipping.
    static DDSURFACEDESC PrimaryDescription(bool withBackBuffer) {
        DDSURFACEDESC desc = {};
        desc.dwSize = sizeof desc;
        desc.dwFlags = DDSD_CAPS;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        if (withBackBuffer) {
            desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
            desc.dwBackBufferCount = 1;
            desc.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        }
        return desc;
    }

    // Takes the display and makes its primary surface, and its back buffer when flipping.
    void MakeSurfaces(bool withBackBuffer) {
        SetExclusiveLevel();
        DDSURFACEDESC desc = PrimaryDescription(withBackBuffer);
        ASSERT_EQ(display->CreateSurface(&desc, &primary, nullptr), DD_OK);
        ASSERT_NE(primary, nullptr);
        if (withBackBuffer) {
            DDSCAPS caps = {DDSCAPS_BACKBUFFER};
            ASSERT_EQ(primary->GetAttachedSurface(&caps, &backBuffer), DD_OK);
            ASSERT_NE(backBuffer, nullptr);
        }
    }

    IDirectDraw* directDraw = nullptr;
    IDirectDraw2* display = nullptr;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* backBuffer = nullptr;
};
