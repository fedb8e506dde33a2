// Writes one decoded plane through an address and pitch the program published.
#pragma once

#include <cstdint>

#include <binkw32.h>

namespace binkw32 {

struct SourcePlane {
    const uint8_t* data = nullptr;
    int linesize = 0;
    int width = 0;
    int height = 0;
};

// Copies at most width x height bytes, rows `slot.pitch` apart; a null address or source writes nothing.
void CopyPlane(const SourcePlane& from, const PlaneSlot& slot, uint32_t width, uint32_t height);

}  // namespace binkw32
