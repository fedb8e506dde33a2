#include "bit_writer.h"

namespace moviewriters::rpl {

void BitWriter::Put(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        if (usedBitsInLastByte_ == 8) {
            bytes_.push_back(0);
            usedBitsInLastByte_ = 0;
        }
        if ((value >> i) & 1u) {
            bytes_.back() = static_cast<uint8_t>(bytes_.back() | (1u << usedBitsInLastByte_));
        }
        ++usedBitsInLastByte_;
    }
}

}  // namespace moviewriters::rpl
