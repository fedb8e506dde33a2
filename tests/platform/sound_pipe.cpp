#include "sound_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "disk_audio.h"

namespace platform_test {

SoundPipe::SoundPipe() {
    path_ =
        (std::filesystem::temp_directory_path() / ("flickwright-" + std::to_string(getpid()) + "-sound.pipe")).string();
    unlink(path_.c_str());
    if (mkfifo(path_.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make " + path_);
    // Open without waiting for a writer, so that the device's open does not wait for a reader either.
    fd_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd_ < 0)
        throw std::runtime_error("cannot open " + path_);
    // The smallest pipe, so that little sound fits in it while the test holds off reading.
    capacity_ = fcntl(fd_, F_SETPIPE_SZ, 4096);
    UseDiskAudio(path_);
}

SoundPipe::~SoundPipe() {
    held_ = false;
    if (reader_.joinable())
        reader_.join();
    close(fd_);
    unlink(path_.c_str());
}

void SoundPipe::Start(double holdSeconds, double bytesPerSecond) {
    const auto until =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(holdSeconds));
    reader_ = std::thread(&SoundPipe::Read, this, until, bytesPerSecond);
}

void SoundPipe::Read(std::chrono::steady_clock::time_point until, double bytesPerSecond) {
    while (held_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    held_ = false;
    const auto released = std::chrono::steady_clock::now();
    releasedAt_ = released;
    unsigned char bytes[8192];
    size_t carried = 0;  // an odd byte left from the last read
    double taken = 0;
    for (;;) {
        size_t wanted = sizeof bytes - carried;
        if (bytesPerSecond > 0) {
            // Small steps, so that the device's position moves on steadily rather than in bursts.
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - released;
            const double due = bytesPerSecond * elapsed.count();
            wanted = std::min(wanted, static_cast<size_t>(std::max(0.0, due - taken)));
            if (wanted == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
        }
        pollfd ready = {fd_, POLLIN, 0};
        poll(&ready, 1, 100);
        const ssize_t got = read(fd_, bytes + carried, wanted);
        if (got == 0)
            return;  // the device closed the pipe
        if (got < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return;
        }
        taken += static_cast<double>(got);
        const size_t total = carried + static_cast<size_t>(got);
        int64_t sound = 0;
        for (size_t i = 0; i + 1 < total; i += 2) {
            int16_t sample;
            std::memcpy(&sample, bytes + i, 2);
            sound += sample != 0;
        }
        heard_ += sound;
        carried = total % 2;
        if (carried != 0)
            bytes[0] = bytes[total - 1];
    }
}

}  // namespace platform_test
