#include "movie_decoder.h"

#include "ffmpeg_support/open_decoder.h"

MovieDecoder::~MovieDecoder() {
    for (AVPacket*& pending : pendingVideo_)
        av_packet_free(&pending);
    av_frame_free(&picture_);
    av_frame_free(&sound_);
    av_packet_free(&packet_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    avformat_close_input(&container_);
}

bool MovieDecoder::Open(const std::string& path, int probeBytes) {
    AVDictionary* options = nullptr;
    if (probeBytes > 0)
        av_dict_set_int(&options, "probesize", probeBytes, 0);
    const int opened = avformat_open_input(&container_, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0 || avformat_find_stream_info(container_, nullptr) < 0)
        return false;

    videoStream_ = av_find_best_stream(container_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream_ < 0)
        return false;
    const AVStream* videoStream = container_->streams[videoStream_];
    video_ = ffmpeg_support::OpenStreamDecoder(*videoStream);
    if (video_ == nullptr || video_->width <= 0 || video_->height <= 0)
        return false;
    audioStream_ = av_find_best_stream(container_, AVMEDIA_TYPE_AUDIO, -1, videoStream_, nullptr, 0);
    if (audioStream_ >= 0)
        audio_ = ffmpeg_support::OpenStreamDecoder(*container_->streams[audioStream_]);
    if (audio_ == nullptr)
        audioStream_ = -1;

    const AVRational guessed = av_guess_frame_rate(container_, const_cast<AVStream*>(videoStream), nullptr);
    if (guessed.num > 0 && guessed.den > 0)
        frameRate_ = guessed;
    if (videoStream->nb_frames > 0)
        totalFrames_ = static_cast<int>(videoStream->nb_frames);
    else if (videoStream->duration != AV_NOPTS_VALUE)
        totalFrames_ = static_cast<int>(av_rescale_q(videoStream->duration, videoStream->time_base, av_inv_q(frameRate_)));
    else if (container_->duration != AV_NOPTS_VALUE)
        totalFrames_ = static_cast<int>(av_rescale_q(container_->duration, AV_TIME_BASE_Q, av_inv_q(frameRate_)));

    packet_ = av_packet_alloc();
    picture_ = av_frame_alloc();
    sound_ = av_frame_alloc();
    return packet_ != nullptr && picture_ != nullptr && sound_ != nullptr;
}

int MovieDecoder::format() const {
    switch (video_->codec_id) {
    case AV_CODEC_ID_ESCAPE124:
        return 124;
    case AV_CODEC_ID_ESCAPE130:
        return 130;
    default:
        return 0;
    }
}

int MovieDecoder::soundPrecision() const {
    if (audio_ == nullptr)
        return 0;
    const AVCodecParameters* stored = container_->streams[audioStream_]->codecpar;
    if (stored->bits_per_coded_sample > 0)
        return stored->bits_per_coded_sample;
    return av_get_bits_per_sample(stored->codec_id);
}

void MovieDecoder::DecodeSound(const AVPacket* packet) {
    if (avcodec_send_packet(audio_, packet) < 0)
        return;  // a damaged sound block is left out; the pictures go on
    while (avcodec_receive_frame(audio_, sound_) == 0) {
        if (soundListener_)
            soundListener_(*sound_);
        av_frame_unref(sound_);
    }
}

bool MovieDecoder::ReadPacket(AVPacket*& videoPacket) {
    videoPacket = nullptr;
    while (!endOfFile_) {
        if (av_read_frame(container_, packet_) < 0) {
            endOfFile_ = true;
            if (audio_ != nullptr)
                DecodeSound(nullptr);
            return false;
        }
        if (packet_->stream_index == videoStream_) {
            videoPacket = av_packet_clone(packet_);
            av_packet_unref(packet_);
            return videoPacket != nullptr;
        }
        if (packet_->stream_index == audioStream_)
            DecodeSound(packet_);
        av_packet_unref(packet_);
        return true;
    }
    return false;
}

void MovieDecoder::ReadAhead(const std::function<bool()>& wantMore) {
    while (!endOfFile_ && wantMore()) {
        AVPacket* videoPacket = nullptr;
        if (ReadPacket(videoPacket) && videoPacket != nullptr)
            pendingVideo_.push_back(videoPacket);
    }
}

AVPacket* MovieDecoder::NextVideoPacket() {
    if (!pendingVideo_.empty()) {
        AVPacket* next = pendingVideo_.front();
        pendingVideo_.pop_front();
        return next;
    }
    AVPacket* videoPacket = nullptr;
    while (videoPacket == nullptr && ReadPacket(videoPacket)) {
    }
    return videoPacket;
}

const AVFrame* MovieDecoder::NextPicture() {
    av_frame_unref(picture_);
    for (;;) {
        const int received = avcodec_receive_frame(video_, picture_);
        if (received == 0)
            return picture_;
        if (received != AVERROR(EAGAIN) || flushed_)
            return nullptr;
        AVPacket* packet = NextVideoPacket();
        if (packet == nullptr) {
            // The decoder may still hold pictures; ask for them once.
            flushed_ = true;
            if (avcodec_send_packet(video_, nullptr) < 0)
                return nullptr;
            continue;
        }
        const int sent = avcodec_send_packet(video_, packet);
        av_packet_free(&packet);
        if (sent < 0)
            return nullptr;
    }
}
