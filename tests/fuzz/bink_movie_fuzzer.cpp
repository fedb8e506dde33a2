// Plays a movie made of the fuzzer's bytes through the Bink library whole, as the Bink program does: frame
// buffers registered as the descriptor sizes them, every frame decoded into them or skipped, the sound decoded
// and queued, on a clock this target moves on itself: the program's Sleep(1) and a decode's time, so that
// nothing sleeps. A movie that does not end within its frames' longest time is a hang.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <binkw32.h>

#include "media/movie_bounds.h"
#include "media/movie_clock_testing.h"
#include "movie_bytes.h"
#include "sdl_stand_ins.h"

namespace {

double now = 0;

double Now() { return now; }
// The library never waits on the movie's clock; the program's waits are this target's own.
void Wait(double seconds) { now += seconds; }
// It stands for the sound too, which a device would play in real time.
constexpr media::TimeSource kFuzzTime = {Now, Wait, true};

// The program polls about once a millisecond while a frame is not due; this target polls ever more coarsely,
// so that a slide show costs few polls.
constexpr double kFirstPoll = 0.001;
constexpr double kDecodeSeconds = 0.004;

struct Plane {
    std::vector<uint8_t> bytes;
    void Register(PlaneSlot& slot, uint32_t width, uint32_t height) {
        if (!slot.allocate)
            return;
        bytes.assign(static_cast<size_t>(width) * height, 0);
        slot.address = bytes.data();
        slot.pitch = width;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseDriversWithoutHardware();
    PaceMoviesOnClock(&kFuzzTime);
    BinkSetSoundSystem(reinterpret_cast<void*>(&BinkOpenDirectSound), 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MovieBytes file(data, size);
    if (file.Path().empty())
        return 0;
    now = 0;
    HBINK movie = BinkOpen(file.Path().c_str(), 0x4000);
    if (movie == nullptr)
        return 0;

    FrameBufferDescriptor descriptor{};
    BinkGetFrameBuffersInfo(movie, &descriptor);
    Plane planes[PlaneCount];
    FrameBufferPlanes& buffer = descriptor.buffers[descriptor.currentIndex % MaxFrameBuffers];
    planes[PlaneY].Register(buffer.planes[PlaneY], descriptor.yaWidth, descriptor.yaHeight);
    planes[PlaneA].Register(buffer.planes[PlaneA], descriptor.yaWidth, descriptor.yaHeight);
    planes[PlaneCr].Register(buffer.planes[PlaneCr], descriptor.chromaWidth, descriptor.chromaHeight);
    planes[PlaneCb].Register(buffer.planes[PlaneCb], descriptor.chromaWidth, descriptor.chromaHeight);

    const double longest = now + 2 * movie->frameCount / media::kSlowestFrameRate + 10;
    double poll = kFirstPoll;
    for (;;) {
        if (now > longest)
            std::abort();  // the movie outlasts every frame shown for the longest a frame may be
        if (BinkWait(movie)) {
            now += poll;
            poll *= 2;
            continue;
        }
        poll = kFirstPoll;
        BinkRegisterFrameBuffers(movie, &descriptor);
        BinkDoFrame(movie);
        now += kDecodeSeconds;
        while (BinkShouldSkip(movie)) {
            BinkNextFrame(movie);
            BinkDoFrame(movie);
        }
        BinkNextFrame(movie);
        if (movie->currentFrame == movie->frameCount)
            break;
    }
    BinkPause(movie, 1);
    BinkClose(movie);
    return 0;
}
