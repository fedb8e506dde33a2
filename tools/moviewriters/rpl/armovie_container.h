// The ARMovie container: a text header of 21 lines, a chunk catalogue, then the chunks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace moviewriters::rpl {

struct ArmovieHeader {
    std::string title;
    int videoFormat = 0;  // 124 or 130
    int width = 0;
    int height = 0;
    int bitsPerPixel = 16;
    std::string framesPerSecond;  // decimal text, e.g. "15" or "12.5"
    int soundFormat = 0;          // 0: none; 1: PCM
    int soundRate = 0;
    int soundChannels = 0;
    std::string soundPrecision;  // e.g. "16 bits per sample" or "8 bits unsigned"
    int framesPerChunk = 1;
};

struct ArmovieChunk {
    std::vector<uint8_t> video;  // the chunk's frames, back to back
    std::vector<uint8_t> sound;  // the sound that plays alongside them
};

// The whole file. Each chunk is stored as its video followed by its sound, in catalogue order.
std::vector<uint8_t> AssembleArmovie(const ArmovieHeader& header, const std::vector<ArmovieChunk>& chunks);

}  // namespace moviewriters::rpl
