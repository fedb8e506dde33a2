// The Bink decoder library as this program uses it: the movie header it reads, the frame-buffer description
// it exchanges with the decoder, and the functions it imports. binkw32.dll exports them with the platform
// calling convention (decorated names such as _BinkOpen@8).
#pragma once

#include <cstddef>
#include <cstdint>

#include <windows.h>

// The platform's own calling convention.
#define BINKAPI WINAPI

// The first four fields of the structure BinkOpen returns; the rest belongs to the library.
struct BinkMovie {
    uint32_t width;
    uint32_t height;
    uint32_t frameCount;
    uint32_t currentFrame;  // 1-based: the frame the next BinkDoFrame decodes
};
using HBINK = BinkMovie*;

enum PlaneIndex { PlaneY = 0, PlaneCr = 1, PlaneCb = 2, PlaneA = 3, PlaneCount = 4 };

struct PlaneSlot {
    int32_t allocate;  // nonzero when the library wants this plane (library)
    void* address;     // where the decoder writes the plane (program)
    uint32_t pitch;    // bytes per row at that address (program)
};

struct FrameBufferPlanes {
    PlaneSlot planes[PlaneCount];  // Y, Cr, Cb, A
};

constexpr int MaxFrameBuffers = 2;

struct FrameBufferDescriptor {
    int32_t bufferCount;  // 0, 1 or 2
    uint32_t yaWidth;
    uint32_t yaHeight;
    uint32_t chromaWidth;  // Cr and Cb planes
    uint32_t chromaHeight;
    uint32_t currentIndex;  // the buffer the next decode writes, and afterwards the newest frame
    FrameBufferPlanes buffers[MaxFrameBuffers];
};

// The library's records are 32-bit; on a 64-bit build the addresses widen and the rest keeps its order.
static_assert(offsetof(FrameBufferDescriptor, yaWidth) == 4);
static_assert(offsetof(FrameBufferDescriptor, yaHeight) == 8);
static_assert(offsetof(FrameBufferDescriptor, chromaWidth) == 12);
static_assert(offsetof(FrameBufferDescriptor, chromaHeight) == 16);
static_assert(offsetof(FrameBufferDescriptor, currentIndex) == 20);
static_assert(offsetof(FrameBufferDescriptor, buffers) == 24);
static_assert(offsetof(PlaneSlot, address) == sizeof(void*));
static_assert(sizeof(FrameBufferPlanes) == 4 * sizeof(PlaneSlot));
static_assert(sizeof(FrameBufferDescriptor) == 24 + 2 * sizeof(FrameBufferPlanes));
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(PlaneSlot) == 12);
static_assert(offsetof(PlaneSlot, pitch) == 8);
static_assert(sizeof(FrameBufferDescriptor) == 120);
static_assert(offsetof(FrameBufferDescriptor, buffers[1]) == 72);
#endif
static_assert(offsetof(BinkMovie, currentFrame) == 12);

extern "C" {
void* BINKAPI BinkOpenDirectSound(uintptr_t param);
int32_t BINKAPI BinkSetSoundSystem(void* open, uintptr_t param);
HBINK BINKAPI BinkOpen(const char* name, uint32_t flags);
void BINKAPI BinkGetFrameBuffersInfo(HBINK movie, FrameBufferDescriptor* descriptor);
void BINKAPI BinkRegisterFrameBuffers(HBINK movie, FrameBufferDescriptor* descriptor);
int32_t BINKAPI BinkDoFrame(HBINK movie);
int32_t BINKAPI BinkShouldSkip(HBINK movie);
void BINKAPI BinkNextFrame(HBINK movie);
int32_t BINKAPI BinkWait(HBINK movie);
int32_t BINKAPI BinkPause(HBINK movie, int32_t pause);
void BINKAPI BinkClose(HBINK movie);
}
