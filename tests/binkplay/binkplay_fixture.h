// The Bink path's tests start from fresh doubles and fresh process-wide state, whatever ran before.
#pragma once

#include <gtest/gtest.h>

#include "binkplay/device_and_movie.h"
#include "binkplay/frame_textures.h"
#include "binkplay/yuv_shaders.h"
#include "doubles.h"
#include "shell/shell_state.h"

namespace binkplay_test {

class BinkPathTest : public testing::Test {
protected:
    void SetUp() override {
        doubles::ResetAllDoubles();
        direct3DObject = nullptr;
        videoDevice = nullptr;
        presentationParameters = {};
        binkMovie = nullptr;
        scaleX = 1.0f;
        scaleY = 1.0f;
        frameTextureSet = {};
        yuvShaderSet = {};
        mainWindow = doubles::FakeMainWindow();
        MovieFileRequest = {};
        MovieFileRequest.lpstrFile = chosenPath;
    }

    char chosenPath[256] = "/home/ann/movies/intro.bik";
};

}  // namespace binkplay_test
