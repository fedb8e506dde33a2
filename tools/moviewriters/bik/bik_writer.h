// Writes small Bink 1 movies (revision 'i') with known content, and says what a correct decoder makes of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/frame_content.h"

namespace moviewriters {

struct BikSound {
    bool present = false;
    int sampleRate = 22050;
    double toneHz = 0;    // 0: silence
    bool clicks = false;  // the tone sounds only in the first block that starts at or after each whole second
};

struct BikMoviePlan {
    int width = 0;
    int height = 0;
    uint32_t rateNumerator = 25;
    uint32_t rateDenominator = 1;
    std::vector<FrameContent> frames;  // one per frame
    bool withAlpha = false;            // each frame's alpha plane holds its FrameContent::alpha
    BikSound sound;                    // one mono track covering the whole movie
};

struct BikMovie {
    std::vector<uint8_t> file;
    // Every frame as a decoder outputs it: yuv420p, or yuva420p with alpha, frame after frame.
    std::vector<uint8_t> pictures;
    // The sound track as a decoder outputs it: mono floats in [-1, 1], at least the movie's length.
    std::vector<float> samples;
    double toneHz = 0;  // the tone actually coded, on the transform's frequency grid
};

// Throws std::invalid_argument for a movie the format cannot carry.
BikMovie MakeBikMovie(const BikMoviePlan& plan);

// Writes `bytes` to `path`; false if the file cannot be written.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace moviewriters
