// One movie's sound on an SDL2 audio device: decoded blocks converted by libswresample to 16-bit samples in
// the device's layout and rate, queued, and the amount actually played as the movie's clock.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

class SoundOutput {
public:
    SoundOutput() = default;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    ~SoundOutput();

    // Opens the default device, paused; false when there is none.
    bool Open(int channels, int rate, int deviceBufferBytes, int attenuation);

    // Converts one decoded block and queues it behind what is already waiting.
    void Queue(const AVFrame& block);

    void Start();
    void Stop();

    // Sample frames still waiting for the device.
    int64_t waitingFrames() const;
    // Seconds of sound the device has taken so far.
    double playedSeconds() const;

private:
    bool MakeConverter(const AVFrame& block);

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_ = {};
    SwrContext* converter_ = nullptr;
    double gain_ = 1.0;
    int64_t queuedBytes_ = 0;
    std::vector<int16_t> converted_;
};
