// The queued sound device: its buffer size, and its clock of the sound actually played, which must never run
// ahead of what was heard, stops while paused and gives way when the queue runs dry; on SDL's disk driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <thread>
#include <vector>

#include "media/audio_system.h"
#include "media/sound_device.h"
#include "media_test_support.h"

namespace {

using namespace media_test;
using Clock = std::chrono::steady_clock;

constexpr int kRate = 22050;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void SleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// `frames` mono samples counting up from 1, so that the file shows what was played and in which order.
std::vector<int16_t> Ramp(int frames) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    std::iota(samples.begin(), samples.end(), int16_t{1});
    return samples;
}

struct BufferCase {
    const char* name;
    int bytes;
    int channels;
    int frames;
};

class BufferSize : public testing::TestWithParam<BufferCase> {};

TEST_P(BufferSize, IsThePowerOfTwoOfFramesThatFitsTheBytes) {
    const BufferCase& c = GetParam();
    EXPECT_EQ(media::BufferFramesForBytes(c.bytes, c.channels), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BufferSize,
                         testing::Values(BufferCase{"SixteenKiBMono", 0x4000, 1, 8192},
                                         BufferCase{"SixteenKiBStereo", 0x4000, 2, 4096},
                                         BufferCase{"RoundedDown", 3000, 1, 1024},
                                         BufferCase{"NeverBelow256", 100, 2, 256}, BufferCase{"NoBytes", 0, 1, 256},
                                         BufferCase{"NeverAbove32768", 1 << 20, 1, 32768}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeviceBufferCase {
    const char* name;
    int rate;
    int asked;
    int frames;
};

class DeviceBuffer : public testing::TestWithParam<DeviceBufferCase> {};

TEST_P(DeviceBuffer, HoldsWhatWasAskedButNeverMoreThan30Milliseconds) {
    const DeviceBufferCase& c = GetParam();
    EXPECT_EQ(media::DeviceBufferFrames({c.rate, 1, c.asked, false}), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Requests, DeviceBuffer,
                         testing::Values(DeviceBufferCase{"SixteenKiBAt22050", 22050, 8192, 512},
                                         DeviceBufferCase{"SmallRequestKept", 22050, 256, 256},
                                         DeviceBufferCase{"At48000", 48000, 8192, 1024},
                                         DeviceBufferCase{"At8000", 8000, 8192, 128},
                                         DeviceBufferCase{"NeverBelow64", 1000, 8192, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

class SoundDeviceTest : public testing::Test {
protected:
    void SetUp() override { UseDiskAudio(file.Path()); }

    bool OpenMono() { return device.Open({kRate, 1, 1024, false}); }
    void Queue(const std::vector<int16_t>& samples) { device.Queue(samples.data(), samples.size()); }
    size_t FramesWritten() const {
        std::error_code missing;
        const auto size = std::filesystem::file_size(file.Path(), missing);
        return missing ? 0 : static_cast<size_t>(size) / sizeof(int16_t);
    }

    TempFile file{"device.raw"};
    media::SoundDevice device;
};

TEST_F(SoundDeviceTest, WithoutAnAudioDriverNothingOpensAndNothingPlays) {
    UseNoAudioDevice();
    EXPECT_FALSE(OpenMono());
    EXPECT_FALSE(device.IsOpen());
    Queue(Ramp(100));
    device.SetPaused(false);
    EXPECT_EQ(device.WaitingFrames(), 0);
    EXPECT_EQ(device.PlayedSeconds(), std::nullopt);
}

TEST_F(SoundDeviceTest, OpensPausedWithTheFormatAskedForAndHoldsWhatIsQueued) {
    ASSERT_TRUE(OpenMono());
    EXPECT_EQ(device.Rate(), kRate);
    EXPECT_EQ(device.Channels(), 1);
    Queue(Ramp(kRate / 2));
    SleepSeconds(0.2);
    EXPECT_EQ(device.WaitingFrames(), kRate / 2);
    EXPECT_EQ(device.PlayedSeconds(), std::nullopt);
}

TEST_F(SoundDeviceTest, PlayedTimeKeepsBehindTheWallClockAndGivesWayWhenTheQueueRunsDry) {
    ASSERT_TRUE(OpenMono());
    const std::vector<int16_t> second = Ramp(kRate);
    Queue(second);
    device.SetPaused(false);
    const Clock::time_point start = Clock::now();

    double last = 0;
    bool sawHalfway = false;
    while (SecondsSince(start) < 3.0) {
        const std::optional<double> played = device.PlayedSeconds();
        const double elapsed = SecondsSince(start);
        if (!played)
            break;
        EXPECT_LE(*played, elapsed + 0.005) << "the clock ran ahead of the sound";
        EXPECT_GE(*played, last) << "the clock went backwards";
        if (elapsed > 0.5 && !sawHalfway) {
            sawHalfway = true;
            EXPECT_GT(*played, elapsed - 0.3) << "the clock fell far behind the sound";
        }
        last = *played;
        SleepSeconds(0.01);
    }
    EXPECT_TRUE(sawHalfway);
    EXPECT_EQ(device.PlayedSeconds(), std::nullopt) << "a drained queue still gave a time";
    ASSERT_TRUE(WaitFor([this] { return FramesWritten() >= static_cast<size_t>(kRate); }, 1.0));
    device.Close();
    media::AwaitAudioClosed();
    // SDL may play a buffer of silence while the device is paused.
    std::vector<int16_t> written = ReadSamples(file.Path());
    written.erase(written.begin(), std::find(written.begin(), written.end(), second.front()));
    ASSERT_GE(written.size(), second.size());
    EXPECT_TRUE(std::equal(second.begin(), second.end(), written.begin())) << "the sound was not played in order";
}

TEST_F(SoundDeviceTest, APauseStopsThePlayedTime) {
    ASSERT_TRUE(OpenMono());
    Queue(Ramp(kRate));
    device.SetPaused(false);
    ASSERT_TRUE(WaitFor([this] { return device.PlayedSeconds().value_or(0) > 0.1; }, 1.0));
    device.SetPaused(true);
    EXPECT_EQ(device.PlayedSeconds(), std::nullopt) << "a paused device still gave a time";
    const int64_t waitingAtPause = device.WaitingFrames();
    SleepSeconds(0.3);
    EXPECT_EQ(device.WaitingFrames(), waitingAtPause);
    device.SetPaused(false);
    const std::optional<double> resumed = device.PlayedSeconds();
    ASSERT_TRUE(resumed.has_value());
    EXPECT_LT(*resumed, 0.1 + 0.15) << "the pause was counted as played";
}

TEST_F(SoundDeviceTest, ClosingDropsTheQueuedSoundInsteadOfPlayingItOut) {
    // A buffer as large as a player might ask for: the device still takes only a short one.
    ASSERT_TRUE(device.Open({kRate, 1, 16384, false}));
    EXPECT_LE(device.BufferFrames(), 1024);
    Queue(Ramp(2 * kRate));
    device.SetPaused(false);
    SleepSeconds(0.2);
    const Clock::time_point closing = Clock::now();
    device.Close();
    // Silent at once; SDL's own wait for the device to let go happens behind the caller's back.
    EXPECT_LT(SecondsSince(closing), 0.02);
    media::AwaitAudioClosed();
    const size_t atClose = FramesWritten();
    SleepSeconds(0.2);
    EXPECT_EQ(FramesWritten(), atClose);
    EXPECT_LT(atClose, static_cast<size_t>(kRate));
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.PlayedSeconds(), std::nullopt);
}

}  // namespace
