// Sound output on an SDL2 audio device fed through SDL's queue: signed 16-bit interleaved samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

namespace binkw32 {

class AudioOutput {
public:
    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput() { Close(); }

    // Opens a paused device; false when SDL has no audio device for us (the movie then plays silent).
    bool Open(int sampleRate, int channels);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }

    // Safe from any thread while the device is open.
    void Queue(const int16_t* samples, size_t frames);
    void SetPaused(bool paused);
    // Seconds of sound played so far, or nothing while no sound is playing (paused, drained, no device).
    std::optional<double> PlayedSeconds();

private:
    uint32_t device_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
    int bufferFrames_ = 0;
    bool paused_ = true;
    std::mutex mutex_;  // keeps the queued count and SDL's queue size in step
    uint64_t queuedFrames_ = 0;
};

}  // namespace binkw32
