// The Bink decoder layer of the Bink path: the library's declarations, and the layout of its records that the
// frame textures and the playback loop rely on.
#pragma once

#include <binkw32.h>

#include <cstddef>
#include <cstdint>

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
