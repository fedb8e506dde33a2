#include "escape124_encoder.h"

#include <array>
#include <unordered_map>

#include "common/bit_writer.h"

namespace moviewriters::rpl {

namespace {

// A decoder shows a frame only when one of bits 2, 4, 8 and one of bits 23..26 are set.
constexpr uint32_t kFlagDisplayed = 1u << 2;
constexpr uint32_t kFlagPictureCoded = 1u << 23;
// The frame carries a fresh first codebook (2^depth entries, addressed by depth-bit indices).
constexpr uint32_t kFlagNewFirstCodebook = 1u << 17;
constexpr int kMaxCodebookDepth = 15;

struct TwoColourBlock {
    uint8_t mask = 0;  // bit j set: pixel j (TL, TR, BL, BR) takes `second`
    uint16_t first = 0;
    uint16_t second = 0;

    uint64_t Key() const { return (uint64_t{mask} << 30) | (uint64_t{first} << 15) | second; }
};

uint16_t ToRgb555(const uint8_t* rgb) {
    auto five = [](uint8_t v) { return static_cast<uint16_t>((v * 31 + 127) / 255); };
    return static_cast<uint16_t>((five(rgb[0]) << 10) | (five(rgb[1]) << 5) | five(rgb[2]));
}

int Distance(uint16_t a, uint16_t b) {
    int sum = 0;
    for (int shift = 0; shift <= 10; shift += 5) {
        const int d = ((a >> shift) & 31) - ((b >> shift) & 31);
        sum += d * d;
    }
    return sum;
}

TwoColourBlock ChooseBlock(const std::array<uint16_t, 4>& pixels) {
    TwoColourBlock block;
    block.first = pixels[0];
    block.second = pixels[0];
    int bestCount = 0;
    for (uint16_t candidate : pixels) {
        int count = 0;
        for (uint16_t p : pixels)
            count += p == candidate ? 1 : 0;
        if (candidate != block.first && count > bestCount) {
            block.second = candidate;
            bestCount = count;
        }
    }
    if (block.second == block.first)
        return block;
    for (int j = 0; j < 4; ++j) {
        if (Distance(pixels[j], block.second) < Distance(pixels[j], block.first)) {
            block.mask = static_cast<uint8_t>(block.mask | (1u << j));
        }
    }
    return block;
}

// Superblock masks group the 4 x 4 blocks in quads: bits 0-3 the top-left quad (row-major), then
// top-right, bottom-left, bottom-right.
uint32_t SuperblockMaskBit(int mx, int my) {
    const int quad = (my / 2) * 2 + mx / 2;
    const int within = (my % 2) * 2 + mx % 2;
    return 1u << (quad * 4 + within);
}

}  // namespace

bool EncodeEscape124Frame(const RgbImage& image, EncodedFrame& out, std::string& error) {
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0 || w % 8 != 0 || h % 8 != 0) {
        error = "Escape 124 needs a width and height that are positive multiples of 8";
        return false;
    }
    const int blocksX = w / 2, blocksY = h / 2;

    std::vector<TwoColourBlock> codebook;
    std::unordered_map<uint64_t, uint32_t> indexOfKey;
    std::vector<uint32_t> blockIndex(static_cast<size_t>(blocksX) * blocksY);
    out.intended.assign(static_cast<size_t>(w) * h * 2, 0);

    for (int by = 0; by < blocksY; ++by) {
        for (int bx = 0; bx < blocksX; ++bx) {
            std::array<uint16_t, 4> pixels;
            for (int j = 0; j < 4; ++j) {
                const int x = bx * 2 + j % 2, y = by * 2 + j / 2;
                pixels[j] = ToRgb555(&image.pixels[(static_cast<size_t>(y) * w + x) * 3]);
            }
            const TwoColourBlock block = ChooseBlock(pixels);
            auto [it, inserted] = indexOfKey.try_emplace(block.Key(), static_cast<uint32_t>(codebook.size()));
            if (inserted)
                codebook.push_back(block);
            blockIndex[static_cast<size_t>(by) * blocksX + bx] = it->second;
            for (int j = 0; j < 4; ++j) {
                const int x = bx * 2 + j % 2, y = by * 2 + j / 2;
                const uint16_t shown = (block.mask >> j) & 1u ? block.second : block.first;
                uint8_t* dst = &out.intended[(static_cast<size_t>(y) * w + x) * 2];
                dst[0] = static_cast<uint8_t>(shown & 0xFF);
                dst[1] = static_cast<uint8_t>(shown >> 8);
            }
        }
    }

    int depth = 0;
    while ((size_t{1} << depth) < codebook.size())
        ++depth;
    if (depth > kMaxCodebookDepth) {
        error = "picture has more distinct 2 x 2 blocks than one Escape 124 codebook holds";
        return false;
    }

    BitWriter bits;
    bits.Put(static_cast<uint32_t>(depth), 4);
    // The codebook always has 2^depth entries; the unused tail repeats the first one.
    for (size_t i = 0; i < (size_t{1} << depth); ++i) {
        const TwoColourBlock& entry = codebook[i < codebook.size() ? i : 0];
        bits.Put(entry.mask, 4);
        bits.Put(entry.first, 15);
        bits.Put(entry.second, 15);
    }

    bool firstBlockOfFrame = true;
    for (int sy = 0; sy < h / 8; ++sy) {
        for (int sx = 0; sx < w / 8; ++sx) {
            bits.PutBit(false);  // skip run of zero superblocks

            std::vector<std::pair<uint32_t, uint32_t>> entries;  // codebook index, superblock mask
            for (int my = 0; my < 4; ++my) {
                for (int mx = 0; mx < 4; ++mx) {
                    const uint32_t index = blockIndex[static_cast<size_t>(sy * 4 + my) * blocksX + sx * 4 + mx];
                    auto it = entries.begin();
                    while (it != entries.end() && it->first != index)
                        ++it;
                    if (it == entries.end())
                        it = entries.insert(it, {index, 0});
                    it->second |= SuperblockMaskBit(mx, my);
                }
            }
            for (const auto& [index, mask] : entries) {
                bits.PutBit(false);  // another block follows
                if (firstBlockOfFrame) {
                    // Each frame starts on the per-superblock codebook; switch to the first one.
                    bits.PutBit(true);
                    bits.PutBit(false);
                    firstBlockOfFrame = false;
                } else {
                    bits.PutBit(false);
                }
                bits.Put(index, depth);
                bits.Put(mask, 16);
            }
            bits.PutBit(true);  // no more blocks
            bits.PutBit(true);  // no per-position block list
        }
    }

    const uint32_t flags = kFlagDisplayed | kFlagPictureCoded | kFlagNewFirstCodebook;
    const uint32_t frameSize = static_cast<uint32_t>(8 + bits.Bytes().size());
    out.bytes.clear();
    for (uint32_t word : {flags, frameSize}) {
        for (int i = 0; i < 4; ++i)
            out.bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
    }
    out.bytes.insert(out.bytes.end(), bits.Bytes().begin(), bits.Bytes().end());
    return true;
}

}  // namespace moviewriters::rpl
