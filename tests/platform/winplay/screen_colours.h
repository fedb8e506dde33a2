// Pure red and blue as the screen's 0xRRGGBB words, which the painting tests expect.
#pragma once

#include <cstdint>

inline constexpr uint32_t kRed888 = 0xFF0000, kBlue888 = 0x0000FF;
