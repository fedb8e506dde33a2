#include "trace/moments.h"

#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace trace {

namespace {

bool Enabled() {
    static const bool enabled = std::getenv("FLICKWRIGHT_TRACE_MOMENTS") != nullptr;
    return enabled;
}

bool FirstPassing(const char* what) {
    static std::mutex mutex;
    static std::array<const char*, 32> told{};
    static size_t count = 0;
    const std::lock_guard lock(mutex);
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(told[i], what) == 0)
            return false;
    if (count < told.size())
        told[count++] = what;
    return true;
}

}  // namespace

void Passed(const char* what) {
    if (!Enabled())
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[128];
    const int length = std::snprintf(line, sizeof line, "flickwright-moment %lld.%06ld %s\n",
                                     static_cast<long long>(now.tv_sec), now.tv_nsec / 1000, what);
    // One write, so that lines from two threads never interleave; a line that cannot be written is let go.
    if (length > 0 && write(STDERR_FILENO, line, static_cast<size_t>(length)) < 0)
        return;
}

void PassedFirst(const char* what) {
    if (Enabled() && FirstPassing(what))
        Passed(what);
}

}  // namespace trace
