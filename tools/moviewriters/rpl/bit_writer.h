// Packs values into bytes least significant bit first, the order both Escape decoders read.
#pragma once

#include <cstdint>
#include <vector>

namespace moviewriters::rpl {

class BitWriter {
public:
    // Appends the low `count` bits of `value` (count <= 32), lowest bit first.
    void Put(uint32_t value, int count);
    void PutBit(bool bit) { Put(bit ? 1u : 0u, 1); }

    // The packed bytes; a partly filled last byte is padded with zero bits.
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    int usedBitsInLastByte_ = 8;
};

}  // namespace moviewriters::rpl
