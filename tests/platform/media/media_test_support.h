// What the media layer's tests share: sound blocks as a decoder hands them out, and polling; with SDL's disk audio
// driver and files in the temporary folder, as every library's tests have them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/samplefmt.h>
}

#include "disk_audio.h"
#include "media/picture.h"
#include "temp_file.h"

namespace media_test {

// A decoded block of sound, held as the media layer holds a picture.
using Block = media::Picture;

// A block of interleaved `values` in the format's own units: 0 to 255 for unsigned bytes, -32768 to 32767 for
// 16 bits, -1 to 1 for floats; laid out planar when the format is. Its layout is the usual one for the channel
// count, or only the count with `unspecifiedLayout`.
Block MakeBlock(AVSampleFormat format, int channels, int rate, const std::vector<double>& values,
                bool unspecifiedLayout = false);

using platform_test::ReadSamples;
using platform_test::TempFile;
using platform_test::UseDiskAudio;
using platform_test::UseNoAudioDevice;

// Polls `done` every millisecond for at most `seconds`; whether it came true.
bool WaitFor(const std::function<bool()>& done, double seconds);

}  // namespace media_test
