#include "binkw32_double.h"

#include <algorithm>
#include <cstring>

#include "d3d9_double.h"
#include "journal.h"

namespace doubles {

FrameBufferDescriptor ScriptedFrameBuffers(int bufferCount, uint32_t width, uint32_t height, bool alpha) {
    FrameBufferDescriptor descriptor = {};
    descriptor.bufferCount = bufferCount;
    descriptor.yaWidth = width;
    descriptor.yaHeight = height;
    descriptor.chromaWidth = width / 2;
    descriptor.chromaHeight = height / 2;
    for (int i = 0; i < bufferCount && i < MaxFrameBuffers; ++i) {
        descriptor.buffers[i].planes[PlaneY].allocate = 1;
        descriptor.buffers[i].planes[PlaneCr].allocate = 1;
        descriptor.buffers[i].planes[PlaneCb].allocate = 1;
        descriptor.buffers[i].planes[PlaneA].allocate = alpha ? 1 : 0;
    }
    return descriptor;
}

Binkw32Double binkw32;

void ResetBinkw32() { binkw32 = Binkw32Double{}; }

namespace {

void CheckOpen(HBINK movie, const char* function) {
    if (movie != &binkw32.movie || binkw32.closed)
        binkw32.misuse.push_back(std::string(function) + " on a movie that is not open");
}

// Writes the frame number into every plane of the current buffer, row by row at the published pitch.
void DecodeIntoCurrentBuffer(const FrameBufferDescriptor& descriptor, uint8_t value) {
    const uint32_t current = descriptor.currentIndex;
    if (current >= static_cast<uint32_t>(std::min(descriptor.bufferCount, MaxFrameBuffers)))
        return;
    for (int plane = PlaneY; plane < PlaneCount; ++plane) {
        const PlaneSlot& slot = descriptor.buffers[current].planes[plane];
        if (slot.allocate == 0 || slot.address == nullptr)
            continue;
        const bool lumaSized = plane == PlaneY || plane == PlaneA;
        const uint32_t width = lumaSized ? descriptor.yaWidth : descriptor.chromaWidth;
        const uint32_t height = lumaSized ? descriptor.yaHeight : descriptor.chromaHeight;
        for (uint32_t row = 0; row < height; ++row) {
            uint8_t* line = static_cast<uint8_t*>(slot.address) + static_cast<size_t>(row) * slot.pitch;
            if (!IsLockedForWriting(line, width)) {
                binkw32.misuse.push_back("BinkDoFrame into memory not locked writable");
                return;
            }
            std::memset(line, value, width);
        }
    }
}

}  // namespace

}  // namespace doubles

using namespace doubles;

extern "C" {

void* BINKAPI BinkOpenDirectSound(uintptr_t param) {
    Record(Call("BinkOpenDirectSound", param));
    return nullptr;
}

int32_t BINKAPI BinkSetSoundSystem(void* open, uintptr_t param) {
    Record(Call("BinkSetSoundSystem", open, param));
    return 1;
}

HBINK BINKAPI BinkOpen(const char* name, uint32_t flags) {
    Record(Call("BinkOpen", Text{name}, flags));
    if (binkw32.openFails)
        return nullptr;
    binkw32.closed = false;
    return &binkw32.movie;
}

void BINKAPI BinkGetFrameBuffersInfo(HBINK movie, FrameBufferDescriptor* descriptor) {
    Record(Call("BinkGetFrameBuffersInfo", movie, descriptor));
    CheckOpen(movie, "BinkGetFrameBuffersInfo");
    *descriptor = binkw32.frameBuffers;
}

void BINKAPI BinkRegisterFrameBuffers(HBINK movie, FrameBufferDescriptor* descriptor) {
    Record(Call("BinkRegisterFrameBuffers", movie, descriptor));
    CheckOpen(movie, "BinkRegisterFrameBuffers");
    binkw32.registrations.push_back(*descriptor);
    binkw32.registeredDescriptor = descriptor;
}

int32_t BINKAPI BinkDoFrame(HBINK movie) {
    Record(Call("BinkDoFrame", movie));
    CheckOpen(movie, "BinkDoFrame");
    binkw32.decodedFrames.push_back(movie->currentFrame);
    if (binkw32.registeredDescriptor != nullptr)
        DecodeIntoCurrentBuffer(*binkw32.registeredDescriptor, static_cast<uint8_t>(movie->currentFrame));
    return 0;
}

int32_t BINKAPI BinkShouldSkip(HBINK movie) {
    Record(Call("BinkShouldSkip", movie));
    CheckOpen(movie, "BinkShouldSkip");
    // The program ends on currentFrame == frameCount after its own BinkNextFrame; a skip must not step over it.
    if (movie->currentFrame + 1 >= movie->frameCount)
        return 0;
    const auto& skipped = binkw32.skippedFrames;
    return std::find(skipped.begin(), skipped.end(), movie->currentFrame) != skipped.end() ? 1 : 0;
}

void BINKAPI BinkNextFrame(HBINK movie) {
    Record(Call("BinkNextFrame", movie));
    CheckOpen(movie, "BinkNextFrame");
    ++movie->currentFrame;
}

int32_t BINKAPI BinkWait(HBINK movie) {
    Record(Call("BinkWait", movie));
    CheckOpen(movie, "BinkWait");
    const int call = ++binkw32.waitCalls;
    const auto& waiting = binkw32.waitingCalls;
    return std::find(waiting.begin(), waiting.end(), call) != waiting.end() ? 1 : 0;
}

int32_t BINKAPI BinkPause(HBINK movie, int32_t pause) {
    Record(Call("BinkPause", movie, pause));
    CheckOpen(movie, "BinkPause");
    return pause;
}

void BINKAPI BinkClose(HBINK movie) {
    Record(Call("BinkClose", movie));
    CheckOpen(movie, "BinkClose");
    binkw32.closed = true;
}

}  // extern "C"
