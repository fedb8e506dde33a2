// The movie's pictures in the order the program plays them: exactly frameCount a pass, then from the first
// again, with the sound met on the way handed on as it comes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "media/movie_file.h"
#include "media/picture.h"

namespace binkw32 {

using media::Picture;

struct VideoInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t frameCount = 0;
    int rateNumerator = 0;  // frames per second as a fraction
    int rateDenominator = 1;
    bool hasAlpha = false;
};

// True for the 4:2:0 planar layouts the pictures are handed out in (an AVPixelFormat value).
bool IsPlanar420(int format);

class MovieSource {
public:
    // Null when the file cannot be opened, is cut short, or holds no video stream that decodes to 4:2:0 planes
    // at a known rate and frame count; or when its size, rate or count is beyond media/movie_bounds.h.
    static std::unique_ptr<MovieSource> Open(const std::string& path);

    const VideoInfo& Info() const { return info_; }

    // Opens the sound track for decoding; false when there is none with a rate and channels.
    bool EnableSound();
    int SoundRate() const;
    // At most two: more are mixed down to stereo.
    int SoundChannels() const;
    void SetSoundListener(std::function<void(const AVFrame&)> listener);

    // The movie's next picture; exactly frameCount pictures a pass, then it starts over from the first.
    // A picture that cannot be decoded comes as null. A frame `picture` holds is let go of and its shell reused,
    // so that a caller handing back the pictures it is done with makes the source allocate none. False when the
    // movie cannot start over.
    bool NextPicture(Picture& picture);

private:
    explicit MovieSource(std::unique_ptr<media::MovieFile> file) : file_(std::move(file)) {}

    std::unique_ptr<media::MovieFile> file_;
    VideoInfo info_;
    uint32_t picturesThisPass_ = 0;
    bool videoEnded_ = false;
    Picture spare_;  // the shell of a picture that could not be decoded, kept for the next
};

}  // namespace binkw32
