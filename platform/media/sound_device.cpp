#include "media/sound_device.h"

#include <SDL.h>

#include <algorithm>

#include "media/audio_system.h"

namespace media {

int BufferFramesForBytes(int bytes, int channels) {
    const int limit = std::min(bytes / (2 * channels), 32768);
    int frames = 256;
    while (frames * 2 <= limit)
        frames *= 2;
    return frames;
}

int DeviceBufferFrames(const SoundRequest& request) {
    const double longest = std::min<double>(request.bufferFrames, request.rate * kLongestBufferSeconds);
    int frames = 64;
    while (frames * 2 <= longest)
        frames *= 2;
    return frames;
}

bool SoundDevice::Open(const SoundRequest& request) {
    Close();
    SDL_AudioSpec wanted{};
    wanted.freq = request.rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(request.channels);
    wanted.samples = static_cast<Uint16>(DeviceBufferFrames(request));
    SDL_AudioSpec obtained{};
    // The sample format is never left to the device: SDL converts to what the hardware takes, so the queue stays ours.
    const int changes =
        request.takeDeviceFormat ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE : 0;
    const SDL_AudioDeviceID device = OpenAudioDevice(wanted, obtained, changes);
    if (device == 0)
        return false;
    device_ = device;
    rate_ = obtained.freq;
    channels_ = obtained.channels;
    bufferFrames_ = obtained.samples;
    paused_ = true;
    queuedFrames_ = 0;
    return true;
}

void SoundDevice::Close() {
    if (device_ == 0)
        return;
    CloseAudioDevice(device_);
    device_ = 0;
}

void SoundDevice::Queue(const int16_t* samples, size_t frames) {
    if (device_ == 0 || frames == 0)
        return;
    const std::lock_guard lock(mutex_);
    const size_t bytes = frames * static_cast<size_t>(channels_) * sizeof(int16_t);
    if (SDL_QueueAudio(device_, samples, static_cast<Uint32>(bytes)) == 0)
        queuedFrames_ += frames;
}

void SoundDevice::SetPaused(bool paused) {
    if (device_ == 0)
        return;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    paused_ = paused;
}

int64_t SoundDevice::WaitingFrames() const {
    if (device_ == 0)
        return 0;
    return SDL_GetQueuedAudioSize(device_) / (static_cast<unsigned>(channels_) * sizeof(int16_t));
}

std::optional<double> SoundDevice::PlayedSeconds() {
    if (device_ == 0 || paused_)
        return std::nullopt;
    uint64_t waiting = 0;
    uint64_t queued = 0;
    {
        const std::lock_guard lock(mutex_);
        waiting = static_cast<uint64_t>(WaitingFrames());
        queued = queuedFrames_;
    }
    if (waiting == 0)
        return std::nullopt;
    // SDL takes a whole device buffer out of the queue when it starts playing it: what it took last is still
    // being heard, so it does not count as played yet.
    const uint64_t taken = queued - std::min(queued, waiting);
    const uint64_t played = taken - std::min<uint64_t>(taken, static_cast<uint64_t>(bufferFrames_));
    return static_cast<double>(played) / rate_;
}

}  // namespace media
