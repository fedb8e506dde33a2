#include "audio_encoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "common/bit_writer.h"

namespace moviewriters::bik {

namespace {

// Upper edges of the critical bands the format divides the spectrum into, in Hz.
constexpr int kBandEdges[25] = {100,  200,  300,  400,  510,  630,  770,  920,  1080, 1270,  1480,  1720, 2000,
                                2320, 2700, 3150, 3700, 4400, 5300, 6400, 7700, 9500, 12000, 15500, 24500};

constexpr double kToneAmplitude = 0.25;
constexpr int kCoefficientsPerChunk = 8;
constexpr int kMaxCoefficientBits = 15;

int FrameLengthFor(int sampleRate) {
    if (sampleRate < 22050)
        return 512;
    if (sampleRate < 44100)
        return 1024;
    return 2048;
}

int BandCountFor(int sampleRate) {
    const int half = (sampleRate + 1) / 2;
    int count = 1;
    while (count < 25 && half > kBandEdges[count - 1])
        ++count;
    return count;
}

// The step a quantiser index stands for, computed in single precision as a decoder does.
float QuantStep(int index, int frameLength) {
    const float root = static_cast<float>(2.0 / (std::sqrt(static_cast<double>(frameLength)) * 32768.0));
    return std::exp(static_cast<float>(index) * 0.15289164787221953823f) * root;
}

}  // namespace

AudioEncoder::AudioEncoder(int sampleRate, double toneHz, bool clicks)
    : sampleRate_(sampleRate),
      frameLength_(FrameLengthFor(sampleRate)),
      overlap_(frameLength_ / 16),
      bandCount_(BandCountFor(sampleRate)),
      bin_(0),
      clicks_(clicks),
      quantIndex_(0),
      quant_(0) {
    if (sampleRate < 1 || sampleRate > 65535)
        throw std::invalid_argument("sample rate must be 1..65535 Hz");
    if (toneHz < 0 || toneHz >= sampleRate / 2.0)
        throw std::invalid_argument("tone must lie between 0 Hz and half the sample rate");
    if (toneHz > 0)
        bin_ = std::clamp(static_cast<int>(std::lround(toneHz * frameLength_ / sampleRate)), 1, frameLength_ / 2 - 1);
    // The coarsest step that still leaves about 11 bits for the amplitude keeps the phase accurate.
    quantIndex_ = 0;
    while (quantIndex_ < 95 && QuantStep(quantIndex_ + 1, frameLength_) * 2048.0 < kToneAmplitude)
        ++quantIndex_;
    quant_ = QuantStep(quantIndex_, frameLength_);
}

double AudioEncoder::ToneHz() const { return static_cast<double>(bin_) * sampleRate_ / frameLength_; }

AudioEncoder::Coefficient AudioEncoder::NextCoefficient() const {
    if (bin_ == 0)
        return {};
    // Each block starts where the previous one's output ended, so the phase carries on from block to block.
    const long long start = static_cast<long long>(blocksDone_) * BlockSamples();
    const double phase = 2.0 * std::numbers::pi * static_cast<double>((start * bin_) % frameLength_) / frameLength_;
    // A sine starting at zero, A cos(angle + phase - pi/2), as re cos(angle) + im sin(angle).
    const double re = kToneAmplitude * std::cos(phase - std::numbers::pi / 2);
    const double im = -kToneAmplitude * std::sin(phase - std::numbers::pi / 2);
    return {static_cast<int>(std::lround(re / quant_)), static_cast<int>(std::lround(im / quant_))};
}

bool AudioEncoder::NextBlockSounds() const {
    if (!clicks_)
        return true;
    const long long start = static_cast<long long>(blocksDone_) * BlockSamples();
    const long long second = start / sampleRate_;  // the last whole second at or before this block's start
    const long long firstBlockOfSecond = (second * sampleRate_ + BlockSamples() - 1) / BlockSamples();
    return blocksDone_ == firstBlockOfSecond;
}

void AudioEncoder::EncodeBlock(BitWriter& bits, Coefficient c) const {
    bits.Put(0, 29);  // the DC coefficient: exponent, mantissa, sign
    bits.Put(0, 29);  // the coefficient at half the sample rate
    for (int band = 0; band < bandCount_; ++band)
        bits.Put(static_cast<uint32_t>(quantIndex_), 8);
    for (int i = 2; i < frameLength_; i += kCoefficientsPerChunk) {
        bits.PutBit(false);  // a chunk of eight coefficients, not a run of chunks
        int values[kCoefficientsPerChunk] = {};
        for (int n = 0; n < kCoefficientsPerChunk; ++n) {
            if (bin_ != 0 && i + n == 2 * bin_)
                values[n] = c.re;
            else if (bin_ != 0 && i + n == 2 * bin_ + 1)
                values[n] = c.im;
        }
        int width = 0;
        for (int v : values)
            width = std::max(width, static_cast<int>(std::bit_width(static_cast<unsigned>(std::abs(v)))));
        if (width > kMaxCoefficientBits)
            throw std::logic_error("tone coefficient does not fit");
        bits.Put(static_cast<uint32_t>(width), 4);
        if (width == 0)
            continue;
        for (int v : values) {
            bits.Put(static_cast<uint32_t>(std::abs(v)), width);
            if (v != 0)
                bits.PutBit(v < 0);
        }
    }
    bits.AlignTo32();
}

void AudioEncoder::AppendDecodedBlock(Coefficient c) {
    std::vector<double> out(static_cast<size_t>(frameLength_), 0.0);
    if (bin_ != 0) {
        const double re = static_cast<double>(quant_ * static_cast<float>(c.re));
        const double im = static_cast<double>(quant_ * static_cast<float>(c.im));
        for (int n = 0; n < frameLength_; ++n) {
            const double angle = 2.0 * std::numbers::pi *
                                 static_cast<double>((static_cast<long long>(n) * bin_) % frameLength_) / frameLength_;
            out[static_cast<size_t>(n)] = re * std::cos(angle) + im * std::sin(angle);
        }
    }
    if (!tail_.empty()) {
        for (int i = 0; i < overlap_; ++i)
            out[static_cast<size_t>(i)] =
                (tail_[static_cast<size_t>(i)] * (overlap_ - i) + out[static_cast<size_t>(i)] * i) / overlap_;
    }
    tail_.assign(out.end() - overlap_, out.end());
    for (int i = 0; i < BlockSamples(); ++i)
        samples_.push_back(static_cast<float>(out[static_cast<size_t>(i)]));
}

std::vector<uint8_t> AudioEncoder::EncodePacket(int blockCount) {
    BitWriter bits;
    bits.Put(static_cast<uint32_t>(blockCount * BlockSamples() * 2), 32);  // decoded size as 16-bit samples
    for (int b = 0; b < blockCount; ++b) {
        const Coefficient c = NextBlockSounds() ? NextCoefficient() : Coefficient{};
        EncodeBlock(bits, c);
        AppendDecodedBlock(c);
        ++blocksDone_;
    }
    return bits.Bytes();
}

}  // namespace moviewriters::bik
