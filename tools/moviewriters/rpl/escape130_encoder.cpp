#include "escape130_encoder.h"

#include <algorithm>
#include <cstdlib>

#include "common/bit_writer.h"

namespace moviewriters::rpl {

namespace {

// The chroma level a decoder shows for each 5-bit chroma code.
constexpr uint8_t kChromaLevels[32] = {20,  28,  36,  44,  52,  60,  68,  76,  84,  92,  100, 106, 112, 116, 120, 124,
                                       128, 132, 136, 140, 144, 150, 156, 164, 172, 180, 188, 196, 204, 212, 220, 228};

// Header word: version 0x0130 in the low half; keyframe and non-linear chroma bits in the high half.
constexpr uint32_t kHeaderVersion = 0x0130;
constexpr uint32_t kHeaderNonLinearChroma = 1u << 16;
constexpr uint32_t kHeaderKeyframe = 1u << 31;
constexpr size_t kHeaderBytes = 16;

// A decoder starts every frame with luma 0 and both chroma codes 16 as the "previous" block.
constexpr unsigned kStartLuma = 0;
constexpr unsigned kStartChroma = 16;

unsigned NearestChromaCode(int level) {
    unsigned best = 0;
    for (unsigned code = 1; code < 32; ++code) {
        if (std::abs(kChromaLevels[code] - level) < std::abs(kChromaLevels[best] - level))
            best = code;
    }
    return best;
}

}  // namespace

bool EncodeEscape130Frame(const RgbImage& image, EncodedFrame& out, std::string& error) {
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0 || w % 2 != 0 || h % 2 != 0) {
        error = "Escape 130 needs a positive, even width and height";
        return false;
    }
    const size_t lumaSize = static_cast<size_t>(w) * h;
    const size_t chromaSize = lumaSize / 4;
    out.intended.assign(lumaSize + 2 * chromaSize, 0);
    uint8_t* planeY = out.intended.data();
    uint8_t* planeU = planeY + lumaSize;
    uint8_t* planeV = planeU + chromaSize;

    BitWriter bits;
    unsigned previousLuma = kStartLuma, previousCb = kStartChroma, previousCr = kStartChroma;
    for (int by = 0; by < h / 2; ++by) {
        for (int bx = 0; bx < w / 2; ++bx) {
            int sumY = 0, sumU = 0, sumV = 0;
            for (int j = 0; j < 4; ++j) {
                const uint8_t* p = &image.pixels[(static_cast<size_t>(by * 2 + j / 2) * w + bx * 2 + j % 2) * 3];
                const Yuv yuv = RgbToYuv({p[0], p[1], p[2]});
                sumY += yuv.y;
                sumU += yuv.u;
                sumV += yuv.v;
            }
            // Rounded means of four values; luma then to 6 bits.
            const unsigned luma = static_cast<unsigned>(std::min(63, (sumY + 8) / 16));
            const unsigned cb = NearestChromaCode((sumU + 2) / 4);
            const unsigned cr = NearestChromaCode((sumV + 2) / 4);

            bits.PutBit(true);   // no skipped blocks before this one
            bits.PutBit(false);  // flat luma, no per-pixel differences
            if (luma == previousLuma) {
                bits.PutBit(false);  // same luma as the previous block
            } else {
                bits.PutBit(true);
                bits.PutBit(true);  // explicit value rather than a small step
                bits.Put(luma, 6);
            }
            if (cb == previousCb && cr == previousCr) {
                bits.PutBit(false);  // same chroma as the previous block
            } else {
                bits.PutBit(true);
                bits.PutBit(true);  // explicit values rather than a small step
                bits.Put(cb, 5);
                bits.Put(cr, 5);
            }
            previousLuma = luma;
            previousCb = cb;
            previousCr = cr;

            for (int j = 0; j < 4; ++j) {
                planeY[static_cast<size_t>(by * 2 + j / 2) * w + bx * 2 + j % 2] = static_cast<uint8_t>(luma << 2);
            }
            planeU[static_cast<size_t>(by) * (w / 2) + bx] = kChromaLevels[cb];
            planeV[static_cast<size_t>(by) * (w / 2) + bx] = kChromaLevels[cr];
        }
    }

    const uint32_t header = kHeaderVersion | kHeaderNonLinearChroma | kHeaderKeyframe;
    const uint32_t frameSize = static_cast<uint32_t>(kHeaderBytes + bits.Bytes().size());
    out.bytes.assign(kHeaderBytes, 0);  // the last 8 header bytes are reserved zeros
    for (int i = 0; i < 4; ++i) {
        out.bytes[i] = static_cast<uint8_t>(header >> (8 * i));
        out.bytes[4 + i] = static_cast<uint8_t>(frameSize >> (8 * i));
    }
    out.bytes.insert(out.bytes.end(), bits.Bytes().begin(), bits.Bytes().end());
    return true;
}

}  // namespace moviewriters::rpl
