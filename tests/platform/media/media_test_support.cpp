#include "media_test_support.h"

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace media_test {

namespace {

void Store(AVSampleFormat format, uint8_t* at, double value) {
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_U8: *at = static_cast<uint8_t>(value); break;
    case AV_SAMPLE_FMT_S16: {
        const int16_t sample = static_cast<int16_t>(value);
        std::memcpy(at, &sample, sizeof sample);
        break;
    }
    case AV_SAMPLE_FMT_FLT: {
        const float sample = static_cast<float>(value);
        std::memcpy(at, &sample, sizeof sample);
        break;
    }
    default: throw std::invalid_argument("sample format not made by the tests");
    }
}

}  // namespace

Block MakeBlock(AVSampleFormat format, int channels, int rate, const std::vector<double>& values,
                bool unspecifiedLayout) {
    Block block(av_frame_alloc());
    block->format = format;
    block->sample_rate = rate;
    block->nb_samples = static_cast<int>(values.size()) / channels;
    if (unspecifiedLayout) {
        block->ch_layout.order = AV_CHANNEL_ORDER_UNSPEC;
        block->ch_layout.nb_channels = channels;
    } else {
        av_channel_layout_default(&block->ch_layout, channels);
    }
    if (av_frame_get_buffer(block.get(), 0) < 0)
        throw std::runtime_error("no memory for a sound block");
    const int bytes = av_get_bytes_per_sample(format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const int channel = static_cast<int>(i) % channels;
        const int frame = static_cast<int>(i) / channels;
        uint8_t* at = planar ? block->extended_data[channel] + static_cast<ptrdiff_t>(frame) * bytes
                             : block->extended_data[0] + static_cast<ptrdiff_t>(i) * bytes;
        Store(format, at, values[i]);
    }
    return block;
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace media_test
