// The movie file through FFmpeg: its video stream decoded picture by picture, its sound handed on as it comes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AVFrame;
struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct SwrContext;

namespace binkw32 {

struct FrameDeleter {
    void operator()(AVFrame* frame) const;
};
using Picture = std::unique_ptr<AVFrame, FrameDeleter>;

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

// Signed 16-bit interleaved sound, `frames` samples per channel.
using SoundSink = std::function<void(const int16_t* samples, size_t frames)>;

class MovieSource {
public:
    // Null when the file cannot be opened or holds no video stream that decodes to 4:2:0 planes.
    static std::unique_ptr<MovieSource> Open(const std::string& path);
    MovieSource(const MovieSource&) = delete;
    MovieSource& operator=(const MovieSource&) = delete;
    ~MovieSource();

    const VideoInfo& Info() const { return info_; }

    // Opens the first sound stream for decoding into 16-bit samples of at most two channels.
    bool EnableSound();
    int SoundRate() const { return soundRate_; }
    int SoundChannels() const { return soundChannels_; }
    void SetSoundSink(SoundSink sink) { sink_ = std::move(sink); }

    // The movie's next picture; exactly frameCount pictures a pass, then it starts over from the first.
    // A picture that cannot be decoded comes as null. False when the movie cannot start over.
    bool NextPicture(Picture& picture);

private:
    MovieSource() = default;
    Picture DecodePicture();
    void DecodeSound(const AVPacket& packet);
    bool Rewind();

    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* sound_ = nullptr;
    SwrContext* resampler_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* soundFrame_ = nullptr;
    int videoStream_ = -1;
    int soundStream_ = -1;
    int soundRate_ = 0;
    int soundChannels_ = 0;
    SoundSink sink_;
    std::vector<int16_t> soundSamples_;
    VideoInfo info_;
    uint32_t picturesThisPass_ = 0;
    bool draining_ = false;  // the file is read to its end; the decoder gives out what it still holds
    bool videoEnded_ = false;
};

}  // namespace binkw32
