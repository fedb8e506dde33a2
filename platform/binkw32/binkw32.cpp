// The Bink decoder library's exports on Linux, over FFmpeg for the movie and SDL2 for the sound.
//
// Frame buffers: one, index 0 always current. The program locks the current buffer writable before a decode
// and draws the current buffer after it; with one buffer both are buffer 0, which every BinkDoFrame fills
// whole with the newest frame. FFmpeg keeps the reference pictures its decoder needs, so nothing is read
// back from texture memory and a second buffer would buy nothing. Two would also go wrong on skipped
// frames: BinkNextFrame runs between decodes under the same locks, so an index moved there would send the
// next decode into a buffer locked read-only.
//
// Pacing: the n-th frame played since open (counting on through every start-over) is due (n - 1) / rate
// seconds after the first BinkDoFrame, on the sound's clock while sound plays and on a monotonic clock
// otherwise; pauses stop it. BinkWait is nonzero while the current frame is not yet due, and always while
// paused. BinkShouldSkip is nonzero when playback is more than a frame behind the current frame, but never for
// the first frame or the last two: the program ends on currentFrame == frameCount after BinkNextFrame, so that
// number must be reached by its own BinkNextFrame, not stepped over by a skip, and the frame before it is the last
// the program draws, which like the first a viewer would miss most.
// BinkNextFrame on the last frame starts the movie over at frame 1, which is how a one-frame movie ends.
//
// Bounds: a movie is refused at open when its picture size, frame rate or frame count is beyond what
// media/movie_bounds.h allows; a sound track whose rate or channels it does not allow is left silent.
//
// Sound: BinkSetSoundSystem(BinkOpenDirectSound, 0) selects SDL2 output; without a sound track that fits or an
// audio device the pictures keep to the monotonic clock. Pictures are decoded ahead on the movie's own thread and
// written through the registered addresses only inside BinkDoFrame.
#include <binkw32.h>

#include <type_traits>

#include "movie.h"
#include "trace/moments.h"

namespace {

struct MovieHandle {
    BinkMovie header;  // first, so the handle points at the fields the program reads
    binkw32::Movie* movie;
};
static_assert(std::is_standard_layout_v<MovieHandle>);

using SoundSystemOpener = void* (*)(uintptr_t);

bool soundSelected = false;
char sdlSoundSystem;  // what BinkOpenDirectSound hands out: SDL2 needs no device object from the program

binkw32::Movie* MovieOf(HBINK movie) {
    return movie == nullptr ? nullptr : reinterpret_cast<MovieHandle*>(movie)->movie;
}

}  // namespace

extern "C" {

void* BINKAPI BinkOpenDirectSound(uintptr_t) { return &sdlSoundSystem; }

int32_t BINKAPI BinkSetSoundSystem(void* open, uintptr_t param) {
    soundSelected = open != nullptr && reinterpret_cast<SoundSystemOpener>(open)(param) != nullptr;
    return soundSelected ? 1 : 0;
}

HBINK BINKAPI BinkOpen(const char* name, uint32_t) {
    if (name == nullptr)
        return nullptr;
    std::unique_ptr<binkw32::Movie> movie = binkw32::Movie::Open(name, soundSelected);
    trace::Passed("Bink: movie opened");
    if (!movie)
        return nullptr;
    const binkw32::VideoInfo& info = movie->Info();
    auto* handle = new MovieHandle{{info.width, info.height, info.frameCount, movie->CurrentFrame()}, nullptr};
    handle->movie = movie.release();
    return &handle->header;
}

void BINKAPI BinkGetFrameBuffersInfo(HBINK movie, FrameBufferDescriptor* descriptor) {
    if (binkw32::Movie* m = MovieOf(movie); m != nullptr && descriptor != nullptr)
        m->DescribeFrameBuffers(*descriptor);
}

void BINKAPI BinkRegisterFrameBuffers(HBINK movie, FrameBufferDescriptor* descriptor) {
    if (binkw32::Movie* m = MovieOf(movie); m != nullptr && descriptor != nullptr)
        m->RegisterFrameBuffers(*descriptor);
}

int32_t BINKAPI BinkDoFrame(HBINK movie) {
    if (binkw32::Movie* m = MovieOf(movie))
        m->DoFrame();
    trace::PassedFirst("Bink: first frame decoded and copied");
    return 0;
}

int32_t BINKAPI BinkShouldSkip(HBINK movie) {
    binkw32::Movie* m = MovieOf(movie);
    return m != nullptr && m->ShouldSkip() ? 1 : 0;
}

void BINKAPI BinkNextFrame(HBINK movie) {
    if (binkw32::Movie* m = MovieOf(movie)) {
        m->NextFrame();
        movie->currentFrame = m->CurrentFrame();
    }
}

int32_t BINKAPI BinkWait(HBINK movie) {
    binkw32::Movie* m = MovieOf(movie);
    return m != nullptr && m->Wait() ? 1 : 0;
}

int32_t BINKAPI BinkPause(HBINK movie, int32_t pause) {
    binkw32::Movie* m = MovieOf(movie);
    if (m == nullptr)
        return 0;
    m->Pause(pause != 0);
    return m->Paused() ? 1 : 0;
}

void BINKAPI BinkClose(HBINK movie) {
    if (movie == nullptr)
        return;
    auto* handle = reinterpret_cast<MovieHandle*>(movie);
    delete handle->movie;
    delete handle;
    trace::Passed("Bink: movie closed");
}

}  // extern "C"
