#include "audio_output.h"

#include <SDL.h>

#include <algorithm>

namespace binkw32 {

namespace {
// Small device buffers keep the sound position fine-grained enough to pace pictures by.
constexpr Uint16 kBufferFrames = 1024;
}  // namespace

bool AudioOutput::Open(int sampleRate, int channels) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = kBufferFrames;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes, so the queue format stays ours.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = device;
    sampleRate_ = sampleRate;
    channels_ = channels;
    bufferFrames_ = obtained.samples;
    paused_ = true;
    queuedFrames_ = 0;
    return true;
}

void AudioOutput::Close() {
    if (device_ == 0)
        return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

void AudioOutput::Queue(const int16_t* samples, size_t frames) {
    if (device_ == 0 || frames == 0)
        return;
    const std::lock_guard lock(mutex_);
    const size_t bytes = frames * static_cast<size_t>(channels_) * sizeof(int16_t);
    if (SDL_QueueAudio(device_, samples, static_cast<Uint32>(bytes)) == 0)
        queuedFrames_ += frames;
}

void AudioOutput::SetPaused(bool paused) {
    if (device_ == 0)
        return;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    paused_ = paused;
}

std::optional<double> AudioOutput::PlayedSeconds() {
    if (device_ == 0 || paused_)
        return std::nullopt;
    uint64_t waiting = 0;
    uint64_t queued = 0;
    {
        const std::lock_guard lock(mutex_);
        waiting = SDL_GetQueuedAudioSize(device_) / (static_cast<unsigned>(channels_) * sizeof(int16_t));
        queued = queuedFrames_;
    }
    if (waiting == 0)
        return std::nullopt;
    // SDL takes a whole device buffer out of the queue when it starts playing it.
    const uint64_t taken = queued - std::min(queued, waiting);
    const uint64_t played = taken - std::min<uint64_t>(taken, static_cast<uint64_t>(bufferFrames_));
    return static_cast<double>(played) / sampleRate_;
}

}  // namespace binkw32
