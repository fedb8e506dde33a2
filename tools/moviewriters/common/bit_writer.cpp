#include "bit_writer.h"

namespace moviewriters {

void BitWriter::Put(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        if (bitCount_ % 8 == 0)
            bytes_.push_back(0);
        if ((value >> i) & 1u)
            bytes_.back() |= static_cast<uint8_t>(1u << (bitCount_ % 8));
        ++bitCount_;
    }
}

void BitWriter::AlignTo32() {
    while (bitCount_ % 32 != 0)
        PutBit(false);
}

}  // namespace moviewriters
