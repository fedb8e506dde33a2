#include "container.h"

#include <algorithm>

namespace moviewriters::bik {

namespace {

constexpr uint32_t kAlphaFlag = 0x00100000;
constexpr uint16_t kAudio16BitFlag = 0x4000;  // mono, transform (RDFT) variant, 16-bit output
constexpr uint32_t kKeyframeBit = 1;

void PutLe16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void SetLe32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> AssembleContainer(const ContainerHeader& header, const std::vector<ContainerFrame>& frames) {
    const bool withAudio = header.audioSampleRate != 0;
    const auto frameCount = static_cast<uint32_t>(frames.size());

    std::vector<std::vector<uint8_t>> payloads;
    for (const ContainerFrame& frame : frames) {
        std::vector<uint8_t> payload;
        if (withAudio) {
            PutLe32(payload, static_cast<uint32_t>(frame.audio.size()));
            payload.insert(payload.end(), frame.audio.begin(), frame.audio.end());
        }
        payload.insert(payload.end(), frame.video.begin(), frame.video.end());
        payloads.push_back(std::move(payload));
    }
    size_t largest = 0;
    for (const auto& payload : payloads)
        largest = std::max(largest, payload.size());

    std::vector<uint8_t> out;
    for (const char c : {'B', 'I', 'K', 'i'})
        out.push_back(static_cast<uint8_t>(c));
    PutLe32(out, 0);  // file size less 8, filled in below
    PutLe32(out, frameCount);
    PutLe32(out, static_cast<uint32_t>(largest));
    PutLe32(out, frameCount);
    PutLe32(out, header.width);
    PutLe32(out, header.height);
    PutLe32(out, header.rateNumerator);
    PutLe32(out, header.rateDenominator);
    PutLe32(out, header.withAlpha ? kAlphaFlag : 0);
    PutLe32(out, withAudio ? 1 : 0);
    if (withAudio) {
        PutLe16(out, 0);
        PutLe16(out, 1);  // channels
        PutLe16(out, header.audioSampleRate);
        PutLe16(out, kAudio16BitFlag);
        PutLe32(out, 0);  // track id
    }

    // One offset per frame and one for the end of the last; every frame is intra-coded, hence a keyframe.
    size_t offset = out.size() + 4 * (static_cast<size_t>(frameCount) + 1);
    for (const auto& payload : payloads) {
        PutLe32(out, static_cast<uint32_t>(offset) | kKeyframeBit);
        offset += payload.size();
    }
    PutLe32(out, static_cast<uint32_t>(offset));

    for (const auto& payload : payloads)
        out.insert(out.end(), payload.begin(), payload.end());
    SetLe32(out, 4, static_cast<uint32_t>(out.size() - 8));
    return out;
}

}  // namespace moviewriters::bik
