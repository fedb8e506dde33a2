// What a movie may claim and still be played. Beyond these no display or sound device can show or play it, or it
// would take time or memory out of proportion to its file; the libraries refuse such a movie at open, or play it
// without its sound. Both libraries check these and no other copy. The player library's declaration
// (imports/winplay.h) states them to its callers, who cannot include this header: a change here changes it there.
#pragma once

#include <cstdint>

extern "C" {
#include <libavutil/rational.h>
}

namespace media {

class MovieFile;

// Direct3D 9 hardware's largest texture side; no display here shows more.
constexpr int kLargestPictureSide = 4096;
// Sound devices take rates from 8 kHz to 192 kHz; a little below still resamples cleanly.
constexpr int kLowestSoundRate = 4000;
constexpr int kHighestSoundRate = 192000;
// BIK and RPL sound is mono or stereo.
constexpr int kMostSoundChannels = 2;
// A frame shown for 10 s is a slide show; beyond 240 a second no display keeps up.
constexpr double kSlowestFrameRate = 0.1;
constexpr double kFastestFrameRate = 240;

bool PictureSizeFits(int width, int height);
bool SoundFormatFits(int rate, int channels);
bool FrameRateFits(AVRational rate);
// Every frame takes at least one byte of the file, so a count beyond the file's size was never written; and the
// libraries report counts in 32-bit signed fields.
bool FrameCountFits(int64_t frames, const MovieFile& file);

}  // namespace media
