// An SDL2 audio device fed through SDL's queue with signed 16-bit interleaved samples, and the time it has
// played, which paces the pictures while sound plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

namespace media {

struct SoundRequest {
    int rate = 0;  // sample frames per second
    int channels = 0;
    // The most the device's buffer may hold; it holds no more than kLongestBufferSeconds of sound whatever is
    // asked, so that sound starts and stops at once and its position is fine enough to pace pictures by.
    int bufferFrames = 1024;
    bool takeDeviceFormat = false;  // the device may choose its own rate and channel count
};

inline constexpr double kLongestBufferSeconds = 0.03;

// The device buffer for a size in bytes: the most sample frames, a power of two from 256 to 32768, that fit.
int BufferFramesForBytes(int bytes, int channels);

// The device buffer a request gets: the most sample frames, a power of two of at least 64, within both the
// request's bufferFrames and kLongestBufferSeconds at its rate.
int DeviceBufferFrames(const SoundRequest& request);

class SoundDevice {
public:
    SoundDevice() = default;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice() { Close(); }

    // Opens the default device, paused, keeping SDL's audio started while it is open; false when there is none.
    bool Open(const SoundRequest& request);
    // Sound still queued is dropped, not played out; the device is silent at once and closes behind the caller's
    // back (audio_system.h).
    void Close();
    bool IsOpen() const { return device_ != 0; }
    // What the device took: the format asked for unless takeDeviceFormat let it choose.
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    int BufferFrames() const { return bufferFrames_; }

    // Safe from any thread while the device is open.
    void Queue(const int16_t* samples, size_t frames);
    void SetPaused(bool paused);
    int64_t WaitingFrames() const;
    // Seconds of sound played so far, or nothing while no sound is playing (paused, drained, closed).
    std::optional<double> PlayedSeconds();

private:
    uint32_t device_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    int bufferFrames_ = 0;
    bool paused_ = true;
    std::mutex mutex_;  // keeps the queued count and SDL's queue size in step
    uint64_t queuedFrames_ = 0;
};

}  // namespace media
