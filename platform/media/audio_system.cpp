#include "media/audio_system.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace media {

namespace {

// A device to close, or 0 for a stop of the subsystem.
using Job = uint32_t;

class Closer {
public:
    Closer() {
        // Never joined: a close still under way when the process ends need not hold up its end.
        std::thread([this] { Run(); }).detach();
    }

    std::unique_lock<std::mutex> Lock() { return std::unique_lock(sdlMutex_); }

    void Add(Job job) {
        {
            const std::lock_guard lock(queueMutex_);
            jobs_.push_back(job);
            ++asked_;
        }
        changed_.notify_all();
    }

    void AwaitAll() {
        std::unique_lock lock(queueMutex_);
        const uint64_t asked = asked_;
        changed_.wait(lock, [this, asked] { return done_ >= asked; });
    }

private:
    void Run() {
        std::unique_lock lock(queueMutex_);
        for (;;) {
            changed_.wait(lock, [this] { return !jobs_.empty(); });
            const Job job = jobs_.front();
            jobs_.pop_front();
            lock.unlock();
            {
                const std::lock_guard sdl(sdlMutex_);
                if (job != 0)
                    SDL_CloseAudioDevice(job);
                SDL_QuitSubSystem(SDL_INIT_AUDIO);  // a device holds the subsystem as a start does
            }
            lock.lock();
            ++done_;
            changed_.notify_all();
        }
    }

    std::mutex sdlMutex_;  // SDL's audio calls other than a device's own
    std::mutex queueMutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    uint64_t asked_ = 0;
    uint64_t done_ = 0;
};

Closer& TheCloser() {
    // Made once and never destroyed, as its thread may outlive the process's static objects.
    static Closer* const closer = new Closer;
    return *closer;
}

}  // namespace

bool StartAudio() {
    const auto lock = TheCloser().Lock();
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void StopAudio() { TheCloser().Add(0); }

uint32_t OpenAudioDevice(const SDL_AudioSpec& wanted, SDL_AudioSpec& obtained, int allowedChanges) {
    const auto lock = TheCloser().Lock();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, allowedChanges);
    if (device == 0)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}

void CloseAudioDevice(uint32_t device) {
    if (device == 0)
        return;
    SDL_PauseAudioDevice(device, 1);
    SDL_ClearQueuedAudio(device);
    TheCloser().Add(device);
}

void AwaitAudioClosed() { TheCloser().AwaitAll(); }

}  // namespace media
