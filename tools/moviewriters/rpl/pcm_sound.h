// The optional sound track: uncompressed PCM, silence, a steady tone, or bursts of it once a second.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace moviewriters::rpl {

struct PcmSound {
    int sampleRate = 22050;
    int channels = 1;        // 1 or 2
    int bitsPerSample = 16;  // 16: signed little-endian; 8: unsigned
    double toneHz = 0;       // 0: silence; otherwise channel c plays a sine of toneHz * (c + 1)
    bool clicks = false;     // the tone sounds only for the first 1/kClickFractionOfSecond s of each second
};

// A click lasts 1/50 s: long enough to hear, short against the second between clicks.
constexpr int kClickFractionOfSecond = 50;

bool CheckPcmSound(const PcmSound& sound, std::string& error);

// `sampleFrames` frames of the track, channels interleaved, exactly as stored in the file.
std::vector<uint8_t> MakePcm(const PcmSound& sound, int64_t sampleFrames);

}  // namespace moviewriters::rpl
