#include "pcm_sound.h"

#include <cmath>
#include <numbers>

namespace moviewriters::rpl {

bool CheckPcmSound(const PcmSound& sound, std::string& error) {
    if (sound.sampleRate <= 0) {
        error = "sound sample rate must be positive";
    } else if (sound.channels != 1 && sound.channels != 2) {
        error = "sound must have 1 or 2 channels";
    } else if (sound.bitsPerSample != 8 && sound.bitsPerSample != 16) {
        error = "sound samples must be 8 or 16 bits";
    } else if (!(sound.toneHz >= 0) || sound.toneHz * sound.channels >= sound.sampleRate / 2.0) {
        error = "tone frequency must be zero or below the Nyquist rate on every channel";
    } else {
        return true;
    }
    return false;
}

std::vector<uint8_t> MakePcm(const PcmSound& sound, int64_t sampleFrames) {
    std::vector<uint8_t> pcm;
    pcm.reserve(static_cast<size_t>(sampleFrames * sound.channels * sound.bitsPerSample / 8));
    const int64_t clickLength = sound.sampleRate / kClickFractionOfSecond;
    for (int64_t i = 0; i < sampleFrames; ++i) {
        const bool sounds = !sound.clicks || i % sound.sampleRate < clickLength;
        for (int c = 0; c < sound.channels; ++c) {
            // Half of full scale leaves headroom for any resampling a player does.
            const double phase =
                2.0 * std::numbers::pi * sound.toneHz * (c + 1) * static_cast<double>(i) / sound.sampleRate;
            const double level = sounds ? 0.5 * std::sin(phase) : 0.0;
            if (sound.bitsPerSample == 16) {
                const auto value = static_cast<int16_t>(std::lround(level * 32767.0));
                pcm.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) & 0xFF));
                pcm.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
            } else {
                pcm.push_back(static_cast<uint8_t>(128 + std::lround(level * 127.0)));
            }
        }
    }
    return pcm;
}

}  // namespace moviewriters::rpl
