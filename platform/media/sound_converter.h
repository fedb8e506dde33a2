// Decoded sound blocks converted by libswresample to signed 16-bit interleaved samples at a chosen rate and
// channel count.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

struct SwrContext;

namespace media {

class SoundConverter {
public:
    // For blocks in `layout`, sample `format` (an AVSampleFormat) and `rate`, to `channels` at `outputRate`.
    // A layout that names no channels is taken as the usual one for its count. False when no conversion exists.
    bool Configure(const AVChannelLayout& layout, int format, int rate, int channels, int outputRate);
    bool Configured() const { return resampler_ != nullptr; }

    // The block's samples converted, interleaved, valid until the next call; empty when none came out.
    std::span<int16_t> Convert(const AVFrame& block);

private:
    struct ResamplerDeleter {
        void operator()(SwrContext* resampler) const;
    };

    std::unique_ptr<SwrContext, ResamplerDeleter> resampler_;
    int channels_ = 0;
    std::vector<int16_t> samples_;
};

}  // namespace media
