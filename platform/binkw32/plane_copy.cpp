#include "plane_copy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace binkw32 {

void CopyPlane(const SourcePlane& from, const PlaneSlot& slot, uint32_t width, uint32_t height) {
    if (slot.address == nullptr || from.data == nullptr || from.width <= 0 || from.height <= 0)
        return;
    const size_t rowBytes =
        std::min({static_cast<size_t>(width), static_cast<size_t>(from.width), static_cast<size_t>(slot.pitch)});
    const uint32_t rows = std::min(height, static_cast<uint32_t>(from.height));
    auto* to = static_cast<uint8_t*>(slot.address);
    for (uint32_t row = 0; row < rows; ++row)
        std::memcpy(to + static_cast<size_t>(row) * slot.pitch, from.data + static_cast<ptrdiff_t>(row) * from.linesize,
                    rowBytes);
}

}  // namespace binkw32
