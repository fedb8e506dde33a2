// Mono Bink audio in its transform (RDFT) form: silence, one steady tone, or bursts of it once a second.
#pragma once

#include <cstdint>
#include <vector>

#include "common/bit_writer.h"

namespace moviewriters::bik {

class AudioEncoder {
public:
    // A tone of 0 Hz means silence. The tone is moved to the nearest frequency the transform holds exactly.
    // With `clicks` it sounds only in the first block that starts at or after each whole second.
    AudioEncoder(int sampleRate, double toneHz, bool clicks = false);

    int SampleRate() const { return sampleRate_; }
    double ToneHz() const;
    // Samples each coded block adds to the output.
    int BlockSamples() const { return frameLength_ - overlap_; }

    // One packet of `blockCount` blocks, opened by its decoded size; also extends Samples().
    std::vector<uint8_t> EncodePacket(int blockCount);
    // What a correct decoder outputs for every packet encoded so far, as floats in [-1, 1].
    const std::vector<float>& Samples() const { return samples_; }

private:
    struct Coefficient {
        int re = 0;
        int im = 0;
    };
    Coefficient NextCoefficient() const;
    bool NextBlockSounds() const;
    void EncodeBlock(BitWriter& bits, Coefficient c) const;
    void AppendDecodedBlock(Coefficient c);

    int sampleRate_;
    int frameLength_;
    int overlap_;
    int bandCount_;
    int bin_;  // 0 for silence
    bool clicks_;
    int quantIndex_;
    float quant_;
    int blocksDone_ = 0;
    std::vector<float> samples_;
    std::vector<double> tail_;  // the last block's overlap, faded into the next block
};

}  // namespace moviewriters::bik
