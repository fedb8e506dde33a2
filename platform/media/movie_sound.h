// A movie's sound on an SDL2 audio device: decoded blocks converted to the device's samples, scaled by a
// gain, queued, and the time played as the movie's clock.
#pragma once

#include <cstdint>
#include <optional>

#include "media/sound_converter.h"
#include "media/sound_device.h"

namespace media {

class MovieSound {
public:
    // Opens the device, paused; false when there is none. `gain` scales every sample.
    bool Open(const SoundRequest& request, double gain = 1.0);
    bool IsOpen() const { return device_.IsOpen(); }

    // Converts one decoded block and queues it behind what is already waiting, unless a minute of sound is
    // already waiting; from any one thread.
    void Queue(const AVFrame& block);

    void SetPaused(bool paused) { device_.SetPaused(paused); }
    int64_t WaitingFrames() const { return device_.WaitingFrames(); }
    std::optional<double> PlayedSeconds() { return device_.PlayedSeconds(); }

private:
    SoundDevice device_;
    SoundConverter converter_;  // made for the first block, which sets the layout the movie's sound comes in
    double gain_ = 1.0;
};

}  // namespace media
