// SDL's disk audio driver for the tests of what plays sound: the next sound device opened sent to a file, which it
// writes at the pace of real hardware, or to a driver that does not exist; and the samples such a file holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform_test {

void UseDiskAudio(const std::string& file);
void UseNoAudioDevice();

// The signed 16-bit samples a disk-audio file holds.
std::vector<int16_t> ReadSamples(const std::string& file);

}  // namespace platform_test
