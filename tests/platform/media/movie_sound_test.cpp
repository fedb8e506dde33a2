// A movie's sound: decoded blocks reach the device converted to its format and scaled by the gain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "media/movie_sound.h"
#include "media_test_support.h"

namespace {

using namespace media_test;

TEST(MovieSound, PlanarBlocksReachTheDeviceInterleavedAndScaledByTheGain) {
    TempFile file("movie-sound.raw");
    UseDiskAudio(file.Path());
    std::vector<double> values;
    for (int frame = 0; frame < 2048; ++frame) {
        values.push_back(frame % 2 == 0 ? 1001 : -3);  // left
        values.push_back(-2000 + frame);               // right
    }
    media::MovieSound sound;
    ASSERT_TRUE(sound.Open({22050, 2, 1024, false}, 0.5));

    sound.Queue(*MakeBlock(AV_SAMPLE_FMT_S16P, 2, 22050, values));
    EXPECT_EQ(sound.WaitingFrames(), 2048);
    sound.SetPaused(false);
    ASSERT_TRUE(WaitFor([&sound] { return sound.WaitingFrames() == 0; }, 2.0));

    // SDL may play buffers of silence while the device is paused.
    std::vector<int16_t> played;
    const auto playedAfterSilence = [&] {
        played = ReadSamples(file.Path());
        played.erase(played.begin(), std::find_if(played.begin(), played.end(), [](int16_t s) { return s != 0; }));
        return played.size() >= values.size();
    };
    ASSERT_TRUE(WaitFor(playedAfterSilence, 1.0));
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(played[i], std::lround(values[i] * 0.5)) << "sample " << i;
}

TEST(MovieSound, WithoutADeviceBlocksAreDropped) {
    UseNoAudioDevice();
    media::MovieSound sound;
    EXPECT_FALSE(sound.Open({22050, 1, 1024, false}));
    sound.Queue(*MakeBlock(AV_SAMPLE_FMT_S16, 1, 22050, {1, 2, 3}));
    EXPECT_EQ(sound.WaitingFrames(), 0);
    EXPECT_EQ(sound.PlayedSeconds(), std::nullopt);
}

}  // namespace
