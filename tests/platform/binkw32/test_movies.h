// BIK movies written to temporary files for the library tests, with what a decoder must make of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <binkw32.h>

#include "bik_writer.h"
#include "disk_audio.h"
#include "temp_file.h"

namespace binkw32_test {

constexpr moviewriters::Rgb kRed{220, 30, 40}, kGreen{30, 200, 60}, kBlue{20, 40, 200}, kGrey{128, 128, 128};

moviewriters::FrameContent Solid(moviewriters::Rgb colour, uint8_t alpha = 255);
moviewriters::FrameContent Split(moviewriters::Rgb left, moviewriters::Rgb right, uint8_t alpha = 255);

// A plan of `frames` solid frames at `rate` frames per second, optionally with a tone track.
moviewriters::BikMoviePlan SolidPlan(int width, int height, int frames, uint32_t rate, double toneHz = 0);

using platform_test::ReadSamples;
using platform_test::TempFile;
using platform_test::UseDiskAudio;
using platform_test::UseNoAudioDevice;

// One decoded picture's planes as the writer intends them.
struct ExpectedPicture {
    std::vector<uint8_t> y, cb, cr, a;  // a empty without alpha
};
ExpectedPicture ExpectedFrame(const moviewriters::BikMoviePlan& plan, const moviewriters::BikMovie& movie, int index);

}  // namespace binkw32_test
