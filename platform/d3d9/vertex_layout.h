// Where each kind of vertex element reaches the vertex shader: one fixed attribute location per usage.
#pragma once

#include <cstdint>

#include "d3d9/d3d9_api.h"

namespace d3d9 {

inline constexpr uint32_t kColorSets = 2;
inline constexpr uint32_t kTexcoordSets = 8;
inline constexpr uint32_t kAttributeCount = 1 + kColorSets + kTexcoordSets;

// -1 for a usage the stand-in cannot feed.
inline int AttributeLocation(BYTE usage, BYTE usageIndex) {
    if (usage == D3DDECLUSAGE_POSITIONT && usageIndex == 0)
        return 0;
    if (usage == D3DDECLUSAGE_COLOR && usageIndex < kColorSets)
        return 1 + usageIndex;
    if (usage == D3DDECLUSAGE_TEXCOORD && usageIndex < kTexcoordSets)
        return 1 + kColorSets + usageIndex;
    return -1;
}

}  // namespace d3d9
