// SDL's disk audio writing into a pipe that the test reads. The sound read out is sound the device has taken from
// the library; while the test holds off reading, the device can take only what the pipe and the writer's buffers
// hold, and then stops, as a device that falls behind does; read slower than real time, it is a device that plays
// slow.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace platform_test {

class SoundPipe {
public:
    // Makes the pipe and sends the next sound device (16-bit samples) into it.
    SoundPipe();
    // Reads on until the device closes the pipe: close the movie first.
    ~SoundPipe();
    SoundPipe(const SoundPipe&) = delete;
    SoundPipe& operator=(const SoundPipe&) = delete;

    // Starts reading, once the device has opened the pipe, `holdSeconds` from now; with `bytesPerSecond`, no faster
    // than that.
    void Start(double holdSeconds = 0, double bytesPerSecond = 0);
    void Release() { held_ = false; }
    std::chrono::steady_clock::time_point ReleasedAt() const { return releasedAt_.load(); }
    // Samples read so far that are sound, not the zero samples of silence a paused or starved device writes.
    int64_t SamplesHeard() const { return heard_.load(); }
    // Bytes the device can write with nobody reading: the pipe's own size.
    int Capacity() const { return capacity_; }

private:
    void Read(std::chrono::steady_clock::time_point until, double bytesPerSecond);

    std::string path_;
    int fd_ = -1;
    int capacity_ = 0;
    std::atomic<bool> held_{true};
    std::atomic<std::chrono::steady_clock::time_point> releasedAt_{};
    std::atomic<int64_t> heard_{0};
    std::thread reader_;
};

}  // namespace platform_test
