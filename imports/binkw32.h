// binkw32.dll, the Bink decoder library, as the programs import it and as every build of the library exports
// it: the movie header the programs read, the frame-buffer description they exchange with the decoder, and the
// functions. The library exports them with the platform calling convention (decorated names such as _BinkOpen@8).
#pragma once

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
