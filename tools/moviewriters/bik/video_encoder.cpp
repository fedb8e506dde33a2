#include "video_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "common/bit_writer.h"

namespace moviewriters::bik {

namespace {

enum BlockType : uint8_t { kFillBlock = 6, kPatternBlock = 8, kRawBlock = 9 };

// The per-plane value streams ("bundles"), in the order each block row reads them.
enum Bundle {
    kBlockTypes,
    kSubBlockTypes,
    kColours,
    kPatterns,
    kXOffsets,
    kYOffsets,
    kIntraDc,
    kInterDc,
    kRuns,
    kBundleCount
};

using RowValues = std::vector<uint8_t>;

struct BlockRow {
    std::array<RowValues, kBundleCount> values;
};

// Bits of the count that opens each batch of a bundle, sized from the plane width.
int CountBits(unsigned maxCount) { return std::bit_width(maxCount + 511u); }

std::array<int, kBundleCount> CountLengths(int nominalWidth, int blocksPerRow) {
    const unsigned aligned = static_cast<unsigned>((std::max(nominalWidth, 8) + 7) / 8 * 8);
    const unsigned bw = static_cast<unsigned>(blocksPerRow);
    std::array<int, kBundleCount> lengths{};
    lengths[kBlockTypes] = CountBits(aligned >> 3);
    lengths[kSubBlockTypes] = CountBits(aligned >> 4);
    lengths[kColours] = CountBits(bw * 64);
    lengths[kPatterns] = CountBits(bw * 8);
    lengths[kXOffsets] = lengths[kYOffsets] = CountBits(aligned >> 3);
    lengths[kIntraDc] = lengths[kInterDc] = CountBits(aligned >> 3);
    lengths[kRuns] = CountBits(bw * 48);
    return lengths;
}

void CodeBlock(const Plane& plane, int bx, int by, BlockRow& row) {
    std::array<uint8_t, 64> pixels{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels[static_cast<size_t>(y * 8 + x)] = plane.At(bx * 8 + x, by * 8 + y);

    const uint8_t first = pixels[0];
    const auto other = std::find_if(pixels.begin(), pixels.end(), [&](uint8_t p) { return p != first; });
    if (other == pixels.end()) {
        row.values[kBlockTypes].push_back(kFillBlock);
        row.values[kColours].push_back(first);
        return;
    }
    const uint8_t second = *other;
    const bool twoColours =
        std::all_of(pixels.begin(), pixels.end(), [&](uint8_t p) { return p == first || p == second; });
    if (twoColours) {
        row.values[kBlockTypes].push_back(kPatternBlock);
        row.values[kColours].push_back(first);
        row.values[kColours].push_back(second);
        for (int y = 0; y < 8; ++y) {
            uint8_t mask = 0;
            for (int x = 0; x < 8; ++x)
                if (pixels[static_cast<size_t>(y * 8 + x)] == second)
                    mask |= static_cast<uint8_t>(1u << x);
            row.values[kPatterns].push_back(mask);
        }
        return;
    }
    row.values[kBlockTypes].push_back(kRawBlock);
    row.values[kColours].insert(row.values[kColours].end(), pixels.begin(), pixels.end());
}

// A row's batch: the decoder reads one only when the last is used up, and an empty one ends the bundle.
struct Batch {
    bool read = false;
    RowValues values;
};

std::vector<Batch> ScheduleBatches(const std::vector<BlockRow>& rows, Bundle bundle) {
    std::vector<Batch> batches(rows.size());
    size_t suppliedRows = 0;
    bool ended = false;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (ended || r < suppliedRows)
            continue;
        batches[r].read = true;
        // A row that needs nothing fetches the next needy row's values early.
        size_t next = r;
        while (next < rows.size() && rows[next].values[bundle].empty())
            ++next;
        if (next == rows.size()) {
            ended = true;
            continue;
        }
        batches[r].values = rows[next].values[bundle];
        suppliedRows = next + 1;
    }
    return batches;
}

void WriteBatch(BitWriter& bits, Bundle bundle, int countBits, const Batch& batch) {
    if (!batch.read)
        return;
    bits.Put(static_cast<uint32_t>(batch.values.size()), countBits);
    if (batch.values.empty())
        return;
    switch (bundle) {
    case kBlockTypes:
        bits.PutBit(false);  // a list, not one repeated value
        for (uint8_t v : batch.values)
            bits.Put(v, 4);
        break;
    case kColours:
        bits.PutBit(false);
        for (uint8_t v : batch.values) {
            bits.Put(v >> 4, 4);
            bits.Put(v & 15u, 4);
        }
        break;
    case kPatterns:
        for (uint8_t v : batch.values) {
            bits.Put(v & 15u, 4);
            bits.Put(v >> 4, 4);
        }
        break;
    default: break;  // the other bundles are never used, so they only ever get the empty batch
    }
}

void WriteTrees(BitWriter& bits) {
    // Tree 0 codes each symbol as its plain 4 bits and needs no further description.
    constexpr int kTreeCount = 7 + 16;  // one per bundle except the two DC ones, plus the colours' high nibbles
    for (int i = 0; i < kTreeCount; ++i)
        bits.Put(0, 4);
}

std::vector<uint8_t> EncodePlane(const Plane& plane, int nominalWidth) {
    const int blocksPerRow = plane.width / 8;
    const int blockRows = plane.height / 8;
    std::vector<BlockRow> rows(static_cast<size_t>(blockRows));
    for (int by = 0; by < blockRows; ++by)
        for (int bx = 0; bx < blocksPerRow; ++bx)
            CodeBlock(plane, bx, by, rows[static_cast<size_t>(by)]);

    const auto lengths = CountLengths(nominalWidth, blocksPerRow);
    std::array<std::vector<Batch>, kBundleCount> batches;
    for (int b = 0; b < kBundleCount; ++b)
        batches[static_cast<size_t>(b)] = ScheduleBatches(rows, static_cast<Bundle>(b));

    BitWriter bits;
    WriteTrees(bits);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int b = 0; b < kBundleCount; ++b)
            WriteBatch(bits, static_cast<Bundle>(b), lengths[static_cast<size_t>(b)],
                       batches[static_cast<size_t>(b)][r]);
    bits.AlignTo32();
    return bits.Bytes();
}

void AppendLe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendSizedPlane(std::vector<uint8_t>& out, const std::vector<uint8_t>& plane) {
    AppendLe32(out, static_cast<uint32_t>(plane.size()));
    out.insert(out.end(), plane.begin(), plane.end());
}

}  // namespace

std::vector<uint8_t> EncodeVideoFrame(const FramePlanes& planes, int width) {
    std::vector<uint8_t> out;
    if (!planes.alpha.pixels.empty())
        AppendSizedPlane(out, EncodePlane(planes.alpha, width));
    AppendSizedPlane(out, EncodePlane(planes.y, width));
    // Revision 'i' stores Cr before Cb.
    const std::vector<uint8_t> cr = EncodePlane(planes.v, width / 2);
    const std::vector<uint8_t> cb = EncodePlane(planes.u, width / 2);
    out.insert(out.end(), cr.begin(), cr.end());
    out.insert(out.end(), cb.begin(), cb.end());
    return out;
}

}  // namespace moviewriters::bik
