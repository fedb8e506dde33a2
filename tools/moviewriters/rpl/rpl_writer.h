// Writes small RPL (ARMovie) movies with known content: Escape 124 or Escape 130 video, optional PCM.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/frame_content.h"
#include "pcm_sound.h"

namespace moviewriters::rpl {

enum class RplVideoCodec {
    Escape124,  // RGB555; width and height multiples of 8
    Escape130,  // 6-bit luma and 5-bit chroma per 2 x 2 block; even width and height
};

// Frames per second as a fraction; the header stores it as decimal text, so it must have an exact
// decimal form with at most 3 decimals (15, 12.5, 23.976 work; 30000/1001 does not).
struct FrameRate {
    int numerator = 15;
    int denominator = 1;
};

struct RplMovie {
    int width = 0;
    int height = 0;
    FrameRate rate;
    RplVideoCodec codec = RplVideoCodec::Escape124;
    std::vector<FrameContent> frames;  // one per frame, in order
    std::optional<PcmSound> sound;     // covers the whole movie when present
    // 0 chooses: Escape 130 always 1; Escape 124 the largest divisor of the frame count up to one
    // second's worth, as the original files bundle it. Escape 124 accepts any divisor of the count.
    int framesPerChunk = 0;
    std::string title = "Flickwright test movie";
};

struct RplFile {
    std::vector<uint8_t> bytes;           // the movie file
    std::vector<uint8_t> intendedPlanes;  // every frame as a decoder must show it: rgb555le or yuv420p
    std::vector<uint8_t> pcm;             // the whole sound track as stored (empty without sound)
    int framesPerChunk = 1;
};

bool BuildRpl(const RplMovie& movie, RplFile& out, std::string& error);

// Writes `bytes` to `path`, replacing any file there.
bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace moviewriters::rpl
