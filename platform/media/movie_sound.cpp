#include "media/movie_sound.h"

#include <cmath>

namespace media {

namespace {

// Far more than any movie queues ahead; a device that stopped taking sound must not make the queue grow without end.
constexpr double kMostSecondsWaiting = 60;

}  // namespace

bool MovieSound::Open(const SoundRequest& request, double gain) {
    gain_ = gain;
    return device_.Open(request);
}

void MovieSound::Queue(const AVFrame& block) {
    if (!device_.IsOpen() || block.nb_samples <= 0)
        return;
    if (static_cast<double>(device_.WaitingFrames()) > kMostSecondsWaiting * device_.Rate())
        return;
    if (!converter_.Configured() &&
        !converter_.Configure(block.ch_layout, block.format, block.sample_rate, device_.Channels(), device_.Rate()))
        return;
    const std::span<int16_t> samples = converter_.Convert(block);
    if (gain_ != 1.0)
        for (int16_t& sample : samples)
            sample = static_cast<int16_t>(std::lround(sample * gain_));
    device_.Queue(samples.data(), samples.size() / static_cast<size_t>(device_.Channels()));
}

}  // namespace media
