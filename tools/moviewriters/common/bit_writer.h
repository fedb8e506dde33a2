// Packs values into bytes least significant bit first, the order both formats' readers take them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace moviewriters {

class BitWriter {
public:
    // Appends the low `count` bits of `value` (0 <= count <= 32), lowest bit first.
    void Put(uint32_t value, int count);
    void PutBit(bool bit) { Put(bit ? 1u : 0u, 1); }
    // Pads with zero bits up to the next multiple of 32.
    void AlignTo32();
    size_t BitCount() const { return bitCount_; }
    // The packed bytes; a partly filled last byte is padded with zero bits.
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t bitCount_ = 0;
};

}  // namespace moviewriters
