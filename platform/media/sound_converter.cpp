#include "media/sound_converter.h"

extern "C" {
#include <libswresample/swresample.h>
}

namespace media {

void SoundConverter::ResamplerDeleter::operator()(SwrContext* resampler) const { swr_free(&resampler); }

bool SoundConverter::Configure(const AVChannelLayout& layout, int format, int rate, int channels, int outputRate) {
    resampler_.reset();
    AVChannelLayout input{};
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&input, layout.nb_channels);
    else if (av_channel_layout_copy(&input, &layout) < 0)
        return false;
    AVChannelLayout output{};
    av_channel_layout_default(&output, channels);
    SwrContext* resampler = nullptr;
    const bool ready = swr_alloc_set_opts2(&resampler, &output, AV_SAMPLE_FMT_S16, outputRate, &input,
                                           static_cast<AVSampleFormat>(format), rate, 0, nullptr) == 0 &&
                       swr_init(resampler) == 0;
    av_channel_layout_uninit(&input);
    av_channel_layout_uninit(&output);
    if (!ready) {
        swr_free(&resampler);
        return false;
    }
    resampler_.reset(resampler);
    channels_ = channels;
    return true;
}

std::span<int16_t> SoundConverter::Convert(const AVFrame& block) {
    if (resampler_ == nullptr)
        return {};
    const int room = swr_get_out_samples(resampler_.get(), block.nb_samples);
    if (room <= 0)
        return {};
    samples_.resize(static_cast<size_t>(room) * static_cast<size_t>(channels_));
    uint8_t* out[] = {reinterpret_cast<uint8_t*>(samples_.data())};
    const int made =
        swr_convert(resampler_.get(), out, room, const_cast<const uint8_t**>(block.extended_data), block.nb_samples);
    if (made <= 0)
        return {};
    return {samples_.data(), static_cast<size_t>(made) * static_cast<size_t>(channels_)};
}

}  // namespace media
