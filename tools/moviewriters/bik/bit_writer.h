// Packs values into a byte stream least significant bit first, the order the format's readers take them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace moviewriters::bik {

class BitWriter {
public:
    // Appends the low `bits` bits of `value` (0 <= bits <= 32).
    void Put(uint32_t value, int bits);
    void PutBit(bool bit) { Put(bit ? 1u : 0u, 1); }
    // Pads with zero bits up to the next multiple of 32.
    void AlignTo32();
    size_t BitCount() const { return bitCount_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t bitCount_ = 0;
};

}  // namespace moviewriters::bik
