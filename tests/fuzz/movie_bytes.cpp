#include "movie_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

MovieBytes::MovieBytes(const uint8_t* data, size_t size) {
    fd_ = memfd_create("movie", MFD_CLOEXEC);
    if (fd_ < 0)
        return;
    size_t written = 0;
    while (written < size) {
        const ssize_t now = write(fd_, data + written, size - written);
        if (now <= 0)
            return;
        written += static_cast<size_t>(now);
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MovieBytes::~MovieBytes() {
    if (fd_ >= 0)
        close(fd_);
}
