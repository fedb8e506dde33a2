#include "sound_output.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace {

// The largest power of two not above `limit`, at least 256.
int PowerOfTwoAtMost(int limit) {
    int frames = 256;
    while (frames * 2 <= limit)
        frames *= 2;
    return frames;
}

}  // namespace

SoundOutput::~SoundOutput() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    swr_free(&converter_);
}

bool SoundOutput::Open(int channels, int rate, int deviceBufferBytes, int attenuation) {
    SDL_AudioSpec wanted = {};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = static_cast<Uint16>(PowerOfTwoAtMost(std::min(deviceBufferBytes / (2 * channels), 32768)));
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0)
        return false;
    // Hundredths of a decibel, as the platform's sound volumes are given.
    gain_ = std::pow(10.0, -attenuation / 2000.0);
    return true;
}

bool SoundOutput::MakeConverter(const AVFrame& block) {
    AVChannelLayout deviceLayout;
    AVChannelLayout blockLayout;
    av_channel_layout_default(&deviceLayout, spec_.channels);
    if (av_channel_layout_copy(&blockLayout, &block.ch_layout) < 0)
        return false;
    const int made = swr_alloc_set_opts2(&converter_, &deviceLayout, AV_SAMPLE_FMT_S16, spec_.freq, &blockLayout,
                                         static_cast<AVSampleFormat>(block.format), block.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&blockLayout);
    av_channel_layout_uninit(&deviceLayout);
    return made >= 0 && swr_init(converter_) >= 0;
}

void SoundOutput::Queue(const AVFrame& block) {
    if (device_ == 0 || block.nb_samples <= 0)
        return;
    if (converter_ == nullptr && !MakeConverter(block)) {
        swr_free(&converter_);
        return;
    }
    const int room = swr_get_out_samples(converter_, block.nb_samples);
    if (room <= 0)
        return;
    converted_.resize(static_cast<size_t>(room) * spec_.channels);
    uint8_t* out = reinterpret_cast<uint8_t*>(converted_.data());
    const int frames = swr_convert(converter_, &out, room, const_cast<const uint8_t**>(block.extended_data),
                                   block.nb_samples);
    if (frames <= 0)
        return;
    const size_t samples = static_cast<size_t>(frames) * spec_.channels;
    if (gain_ != 1.0)
        for (size_t i = 0; i < samples; ++i)
            converted_[i] = static_cast<int16_t>(std::lround(converted_[i] * gain_));
    const Uint32 bytes = static_cast<Uint32>(samples * sizeof(int16_t));
    if (SDL_QueueAudio(device_, converted_.data(), bytes) == 0)
        queuedBytes_ += bytes;
}

void SoundOutput::Start() {
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, 0);
}

void SoundOutput::Stop() {
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, 1);
}

int64_t SoundOutput::waitingFrames() const {
    if (device_ == 0)
        return 0;
    return SDL_GetQueuedAudioSize(device_) / (2 * spec_.channels);
}

double SoundOutput::playedSeconds() const {
    if (device_ == 0)
        return 0;
    // The device takes a whole buffer from the queue at once and plays it afterwards: what it took last is
    // still being heard, so it does not count as played yet.
    const int64_t taken = queuedBytes_ - SDL_GetQueuedAudioSize(device_);
    const int64_t played = std::max<int64_t>(0, taken - static_cast<int64_t>(spec_.size));
    return static_cast<double>(played) / (2.0 * spec_.channels * spec_.freq);
}
