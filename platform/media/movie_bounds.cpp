#include "media/movie_bounds.h"

#include <cstdint>

#include "media/movie_file.h"

namespace media {

bool PictureSizeFits(int width, int height) {
    return width > 0 && height > 0 && width <= kLargestPictureSide && height <= kLargestPictureSide;
}

bool SoundFormatFits(int rate, int channels) {
    return rate >= kLowestSoundRate && rate <= kHighestSoundRate && channels >= 1 && channels <= kMostSoundChannels;
}

bool FrameRateFits(AVRational rate) {
    if (rate.num <= 0 || rate.den <= 0)
        return false;
    const double perSecond = av_q2d(rate);
    return perSecond >= kSlowestFrameRate && perSecond <= kFastestFrameRate;
}

bool FrameCountFits(int64_t frames, const MovieFile& file) {
    const int64_t size = file.Size();
    return frames > 0 && frames <= INT32_MAX && (size < 0 || frames <= size);
}

}  // namespace media
