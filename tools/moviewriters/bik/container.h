// The Bink file around the coded frames: header, audio track records, frame index, then the frames.
#pragma once

#include <cstdint>
#include <vector>

namespace moviewriters::bik {

struct ContainerHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t rateNumerator = 25;
    uint32_t rateDenominator = 1;
    bool withAlpha = false;
    uint16_t audioSampleRate = 0;  // 0: no audio track
};

struct ContainerFrame {
    std::vector<uint8_t> audio;  // the track's packet for this frame, possibly empty
    std::vector<uint8_t> video;
};

std::vector<uint8_t> AssembleContainer(const ContainerHeader& header, const std::vector<ContainerFrame>& frames);

}  // namespace moviewriters::bik
