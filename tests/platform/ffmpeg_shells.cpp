#include "ffmpeg_shells.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

extern "C" {
#include <libavcodec/packet.h>
#include <libavcodec/version.h>
#include <libavutil/frame.h>
#include <libavutil/macros.h>
#include <libavutil/version.h>
}

namespace {

std::atomic<int64_t> shellsMade{0};

// FFmpeg's own function, from the library that defines it: by name, as a library the test loads may be the
// first to bring it in.
template <typename Function>
Function* FfmpegOwn(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_GLOBAL);
    void* own = handle == nullptr ? nullptr : dlsym(handle, name);
    if (own == nullptr)
        std::abort();
    return reinterpret_cast<Function*>(own);
}

}  // namespace

extern "C" AVFrame* av_frame_alloc() {
    static auto* const own =
        FfmpegOwn<AVFrame*()>("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), "av_frame_alloc");
    ++shellsMade;
    return own();
}

extern "C" AVPacket* av_packet_alloc() {
    static auto* const own =
        FfmpegOwn<AVPacket*()>("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), "av_packet_alloc");
    ++shellsMade;
    return own();
}

namespace platform_test {

int64_t FfmpegShellsMade() { return shellsMade.load(); }

}  // namespace platform_test
