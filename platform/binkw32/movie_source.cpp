#include "movie_source.h"

#include "ffmpeg_support/open_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

namespace binkw32 {

namespace {

bool IsPositive(AVRational rate) { return rate.num > 0 && rate.den > 0; }

// A file cut short: its index places frame data beyond the end of the file.
bool IndexRunsPastEnd(const AVFormatContext& format, const AVStream& stream) {
    const int entries = avformat_index_get_entries_count(&stream);
    const int64_t fileSize = format.pb != nullptr ? avio_size(format.pb) : -1;
    if (entries <= 0 || fileSize < 0)
        return false;
    const AVIndexEntry* last = avformat_index_get_entry(const_cast<AVStream*>(&stream), entries - 1);
    return last != nullptr && last->size > 0 && last->pos + last->size > fileSize;
}

uint32_t CountFrames(const AVStream& stream, AVRational rate) {
    int64_t frames = stream.nb_frames;
    if (frames <= 0 && stream.duration > 0)
        frames = av_rescale_q(stream.duration, stream.time_base, av_inv_q(rate));
    return frames > 0 && frames <= INT32_MAX ? static_cast<uint32_t>(frames) : 0;
}

}  // namespace

bool IsPlanar420(int format) {
    return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVA420P;
}

void FrameDeleter::operator()(AVFrame* frame) const { av_frame_free(&frame); }

std::unique_ptr<MovieSource> MovieSource::Open(const std::string& path) {
    // A damaged file is an ordinary outcome here; the caller learns of it from the result.
    static const bool quiet = (av_log_set_level(AV_LOG_FATAL), true);
    (void)quiet;

    std::unique_ptr<MovieSource> source(new MovieSource);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The prefix keeps a colon in a file name from being read as a protocol.
    const std::string url = "file:" + path;
    const int opened = avformat_open_input(&source->format_, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0 || avformat_find_stream_info(source->format_, nullptr) < 0)
        return nullptr;

    const AVCodec* codec = nullptr;
    source->videoStream_ = av_find_best_stream(source->format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (source->videoStream_ < 0 || codec == nullptr)
        return nullptr;
    const AVStream& stream = *source->format_->streams[source->videoStream_];
    if (IndexRunsPastEnd(*source->format_, stream))
        return nullptr;
    source->video_ = ffmpeg_support::OpenStreamDecoder(stream);
    if (source->video_ == nullptr || !IsPlanar420(source->video_->pix_fmt))
        return nullptr;

    AVRational rate = stream.avg_frame_rate;
    if (!IsPositive(rate))
        rate = stream.r_frame_rate;
    if (!IsPositive(rate))
        return nullptr;
    VideoInfo& info = source->info_;
    info.width = static_cast<uint32_t>(std::max(source->video_->width, 0));
    info.height = static_cast<uint32_t>(std::max(source->video_->height, 0));
    info.frameCount = CountFrames(stream, rate);
    info.rateNumerator = rate.num;
    info.rateDenominator = rate.den;
    info.hasAlpha = source->video_->pix_fmt == AV_PIX_FMT_YUVA420P;
    if (info.frameCount == 0)
        return nullptr;

    source->packet_ = av_packet_alloc();
    source->soundFrame_ = av_frame_alloc();
    if (source->packet_ == nullptr || source->soundFrame_ == nullptr)
        return nullptr;
    return source;
}

MovieSource::~MovieSource() {
    av_frame_free(&soundFrame_);
    av_packet_free(&packet_);
    swr_free(&resampler_);
    avcodec_free_context(&sound_);
    avcodec_free_context(&video_);
    avformat_close_input(&format_);
}

bool MovieSource::EnableSound() {
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoStream_, &codec, 0);
    if (index < 0 || codec == nullptr)
        return false;
    AVCodecContext* sound = ffmpeg_support::OpenStreamDecoder(*format_->streams[index]);
    if (sound == nullptr || sound->sample_rate <= 0 || sound->ch_layout.nb_channels <= 0) {
        avcodec_free_context(&sound);
        return false;
    }
    AVChannelLayout input{};
    if (sound->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&input, sound->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&input, &sound->ch_layout);
    const int channels = std::min(sound->ch_layout.nb_channels, 2);
    AVChannelLayout output{};
    av_channel_layout_default(&output, channels);
    SwrContext* resampler = nullptr;
    const bool ready = swr_alloc_set_opts2(&resampler, &output, AV_SAMPLE_FMT_S16, sound->sample_rate, &input,
                                           sound->sample_fmt, sound->sample_rate, 0, nullptr) == 0 &&
                       swr_init(resampler) == 0;
    av_channel_layout_uninit(&input);
    av_channel_layout_uninit(&output);
    if (!ready) {
        swr_free(&resampler);
        avcodec_free_context(&sound);
        return false;
    }
    sound_ = sound;
    resampler_ = resampler;
    soundStream_ = index;
    soundRate_ = sound->sample_rate;
    soundChannels_ = channels;
    return true;
}

bool MovieSource::NextPicture(Picture& picture) {
    if (picturesThisPass_ == info_.frameCount) {
        if (!Rewind())
            return false;
        picturesThisPass_ = 0;
    }
    // A file that runs out before its frame count still yields the count, as pictures that could not be decoded.
    picture = videoEnded_ ? nullptr : DecodePicture();
    ++picturesThisPass_;
    return true;
}

Picture MovieSource::DecodePicture() {
    Picture picture(av_frame_alloc());
    if (!picture)
        return nullptr;
    for (;;) {
        const int received = avcodec_receive_frame(video_, picture.get());
        if (received == 0)
            return picture;
        if (received != AVERROR(EAGAIN) || draining_) {
            videoEnded_ = received == AVERROR_EOF || draining_;
            return nullptr;
        }
        if (av_read_frame(format_, packet_) < 0) {
            draining_ = true;
            avcodec_send_packet(video_, nullptr);
            continue;
        }
        if (packet_->stream_index == videoStream_) {
            const int sent = avcodec_send_packet(video_, packet_);
            av_packet_unref(packet_);
            if (sent < 0)
                return nullptr;
        } else {
            if (packet_->stream_index == soundStream_ && sink_)
                DecodeSound(*packet_);
            av_packet_unref(packet_);
        }
    }
}

void MovieSource::DecodeSound(const AVPacket& packet) {
    if (avcodec_send_packet(sound_, &packet) < 0)
        return;
    while (avcodec_receive_frame(sound_, soundFrame_) == 0) {
        const int room = swr_get_out_samples(resampler_, soundFrame_->nb_samples);
        if (room > 0) {
            soundSamples_.resize(static_cast<size_t>(room) * static_cast<size_t>(soundChannels_));
            uint8_t* out[] = {reinterpret_cast<uint8_t*>(soundSamples_.data())};
            const int made = swr_convert(resampler_, out, room, const_cast<const uint8_t**>(soundFrame_->extended_data),
                                         soundFrame_->nb_samples);
            if (made > 0)
                sink_(soundSamples_.data(), static_cast<size_t>(made));
        }
        av_frame_unref(soundFrame_);
    }
}

bool MovieSource::Rewind() {
    const AVStream& stream = *format_->streams[videoStream_];
    const int64_t first = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    if (av_seek_frame(format_, videoStream_, first, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(video_);
    if (sound_ != nullptr)
        avcodec_flush_buffers(sound_);
    draining_ = false;
    videoEnded_ = false;
    return true;
}

}  // namespace binkw32
