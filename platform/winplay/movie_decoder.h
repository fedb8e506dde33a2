// A movie read by libavformat and decoded by libavcodec: pictures one at a time, with the sound met on the
// way handed to a listener as it is decoded.
#pragma once

#include <deque>
#include <functional>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

class MovieDecoder {
public:
    MovieDecoder() = default;
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;
    ~MovieDecoder();

    // False when the file cannot be opened or holds no picture stream.
    bool Open(const std::string& path, int probeBytes);

    int width() const { return video_->width; }
    int height() const { return video_->height; }
    int totalFrames() const { return totalFrames_; }
    AVRational frameRate() const { return frameRate_; }
    int format() const;

    bool hasSound() const { return audio_ != nullptr; }
    int soundPrecision() const;
    int soundChannels() const { return audio_ ? audio_->ch_layout.nb_channels : 0; }
    int soundRate() const { return audio_ ? audio_->sample_rate : 0; }
    const AVCodecContext* soundCodec() const { return audio_; }

    // Receives every block of decoded sound, in order.
    void SetSoundListener(std::function<void(const AVFrame&)> listener) { soundListener_ = std::move(listener); }

    // Reads on while `wantMore` says so and the file lasts, keeping pictures' packets for later.
    void ReadAhead(const std::function<bool()>& wantMore);

    // The next picture, valid until the next call; null at the end of the movie or on a decode error.
    const AVFrame* NextPicture();

private:
    // The next packet of the picture stream (decoding any sound before it); null at the end of the file.
    AVPacket* NextVideoPacket();
    // Reads one packet; sound is decoded at once, a picture packet is returned. False at the end of the file.
    bool ReadPacket(AVPacket*& videoPacket);
    void DecodeSound(const AVPacket* packet);

    AVFormatContext* container_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    int videoStream_ = -1;
    int audioStream_ = -1;
    int totalFrames_ = 0;
    AVRational frameRate_ = {15, 1};
    AVPacket* packet_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVFrame* sound_ = nullptr;
    std::deque<AVPacket*> pendingVideo_;
    bool endOfFile_ = false;
    bool flushed_ = false;
    std::function<void(const AVFrame&)> soundListener_;
};
