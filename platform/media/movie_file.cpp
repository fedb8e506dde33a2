#include "media/movie_file.h"

#include <algorithm>

#include "media/movie_bounds.h"

namespace media {

namespace {

// Shells and slots for the picture packets read ahead, made at open: more than a movie keeps while its sound is
// read ahead at its pace, so that only an unusual one makes more.
constexpr size_t kPendingSlotsAtOpen = 64;

// A decoder for the stream's own codec and parameters; null when FFmpeg has none or it cannot open.
AVCodecContext* OpenStreamDecoder(const AVStream& stream) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (codec == nullptr)
        return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr)
        return nullptr;
    if (avcodec_parameters_to_context(context, stream.codecpar) < 0 || avcodec_open2(context, codec, nullptr) < 0)
        avcodec_free_context(&context);
    return context;
}

bool IsVideo(const AVStream& stream) { return stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO; }

bool StreamIndexRunsPastEnd(const AVStream& stream, int64_t fileSize) {
    const int entries = avformat_index_get_entries_count(&stream);
    if (entries <= 0 || fileSize < 0)
        return false;
    const AVIndexEntry* last = avformat_index_get_entry(const_cast<AVStream*>(&stream), entries - 1);
    return last != nullptr && last->size > 0 && last->pos + last->size > fileSize;
}

// What the header alone tells against the file: checked before any picture is decoded, which for a large
// picture size takes memory.
bool HeaderFits(const AVFormatContext& container, int64_t fileSize, bool refuseCutShort) {
    for (unsigned i = 0; i < container.nb_streams; ++i) {
        const AVStream& stream = *container.streams[i];
        if (!IsVideo(stream))
            continue;
        const AVCodecParameters& header = *stream.codecpar;
        if ((header.width > 0 || header.height > 0) && !PictureSizeFits(header.width, header.height))
            return false;
        if (refuseCutShort && StreamIndexRunsPastEnd(stream, fileSize))
            return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<MovieFile> MovieFile::Open(const std::string& path, const OpenOptions& options) {
    std::unique_ptr<MovieFile> file(new MovieFile);
    AVDictionary* settings = nullptr;
    if (options.probeBytes > 0)
        av_dict_set_int(&settings, "probesize", options.probeBytes, 0);
    if (options.fileProtocolOnly)
        av_dict_set(&settings, "protocol_whitelist", "file", 0);
    // The prefix keeps a colon in a file name from being read as a protocol.
    const std::string url = options.fileProtocolOnly ? "file:" + path : path;
    const int opened = avformat_open_input(&file->container_, url.c_str(), nullptr, &settings);
    av_dict_free(&settings);
    if (opened < 0 || !HeaderFits(*file->container_, file->Size(), options.refuseCutShort) ||
        avformat_find_stream_info(file->container_, nullptr) < 0)
        return nullptr;

    const AVCodec* codec = nullptr;
    file->videoStream_ = av_find_best_stream(file->container_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (file->videoStream_ < 0 || codec == nullptr)
        return nullptr;
    file->video_ = OpenStreamDecoder(file->VideoStream());
    if (file->video_ == nullptr || !PictureSizeFits(file->video_->width, file->video_->height))
        return nullptr;

    file->packet_ = av_packet_alloc();
    file->soundBlock_ = av_frame_alloc();
    if (file->packet_ == nullptr || file->soundBlock_ == nullptr)
        return nullptr;
    file->pending_.Grow(kPendingSlotsAtOpen);
    file->spareShells_.reserve(kPendingSlotsAtOpen);
    for (size_t i = 0; i < kPendingSlotsAtOpen; ++i) {
        file->spareShells_.emplace_back(av_packet_alloc());
        if (file->spareShells_.back() == nullptr)
            return nullptr;
    }
    return file;
}

MovieFile::~MovieFile() {
    av_frame_free(&soundBlock_);
    av_packet_free(&packet_);
    avcodec_free_context(&sound_);
    avcodec_free_context(&video_);
    avformat_close_input(&container_);
}

bool MovieFile::IndexRunsPastEnd() const { return StreamIndexRunsPastEnd(VideoStream(), Size()); }

int64_t MovieFile::Size() const { return container_->pb != nullptr ? avio_size(container_->pb) : -1; }

int64_t MovieFile::FrameCount(AVRational rate) const {
    const AVStream& stream = VideoStream();
    if (stream.nb_frames > 0)
        return stream.nb_frames;
    if (stream.duration > 0)
        return av_rescale_q(stream.duration, stream.time_base, av_inv_q(rate));
    if (container_->duration > 0)
        return av_rescale_q(container_->duration, AVRational{1, AV_TIME_BASE}, av_inv_q(rate));
    return 0;
}

bool MovieFile::OpenSound() {
    if (sound_ != nullptr)
        return true;
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(container_, AVMEDIA_TYPE_AUDIO, -1, videoStream_, &codec, 0);
    if (index < 0 || codec == nullptr)
        return false;
    const AVCodecParameters& header = *container_->streams[index]->codecpar;
    if (!SoundFormatFits(header.sample_rate, header.ch_layout.nb_channels))
        return false;
    sound_ = OpenStreamDecoder(*container_->streams[index]);
    if (sound_ == nullptr)
        return false;
    if (!SoundFormatFits(sound_->sample_rate, sound_->ch_layout.nb_channels)) {
        avcodec_free_context(&sound_);
        return false;
    }
    soundStream_ = index;
    return true;
}

void MovieFile::DecodeSound(const AVPacket* packet) {
    if (sound_ == nullptr || !soundListener_)
        return;
    if (avcodec_send_packet(sound_, packet) < 0)
        return;  // a damaged sound block is left out; the pictures go on
    while (avcodec_receive_frame(sound_, soundBlock_) == 0) {
        soundListener_(*soundBlock_);
        av_frame_unref(soundBlock_);
    }
}

MovieFile::ReadResult MovieFile::ReadPacket() {
    if (endOfFile_)
        return ReadResult::EndOfFile;
    if (av_read_frame(container_, packet_) < 0) {
        endOfFile_ = true;
        DecodeSound(nullptr);  // the sound decoder gives out what it still holds
        return ReadResult::EndOfFile;
    }
    if (packet_->stream_index == videoStream_)
        return ReadResult::PicturePacket;
    if (packet_->stream_index == soundStream_)
        DecodeSound(packet_);
    av_packet_unref(packet_);
    return ReadResult::OtherPacket;
}

bool MovieFile::KeepPacketForLater() {
    if (pending_.Full())
        pending_.Grow(std::max<size_t>(8, pending_.Slots() * 2));
    Packet shell;
    if (spareShells_.empty()) {
        shell.reset(av_packet_alloc());
    } else {
        shell = std::move(spareShells_.back());
        spareShells_.pop_back();
    }
    if (shell == nullptr)
        return false;
    av_packet_move_ref(shell.get(), packet_);
    pendingBytes_ += static_cast<size_t>(shell->size);
    pending_.Push(std::move(shell));
    return true;
}

void MovieFile::LoadKeptPacket() {
    Packet shell = pending_.Pop();
    pendingBytes_ -= static_cast<size_t>(shell->size);
    av_packet_move_ref(packet_, shell.get());
    spareShells_.push_back(std::move(shell));
}

void MovieFile::ReadAhead(const std::function<bool()>& wantMore) {
    while (!endOfFile_ && pendingBytes_ < kMostBytesReadAhead && wantMore()) {
        if (ReadPacket() != ReadResult::PicturePacket)
            continue;
        KeepPacketForLater();
        av_packet_unref(packet_);
    }
}

bool MovieFile::NextVideoPacket() {
    if (!pending_.Empty()) {
        LoadKeptPacket();
        return true;
    }
    for (;;) {
        const ReadResult read = ReadPacket();
        if (read != ReadResult::OtherPacket)
            return read == ReadResult::PicturePacket;
    }
}

PictureResult MovieFile::DecodePicture(AVFrame& picture) {
    for (;;) {
        const int received = avcodec_receive_frame(video_, &picture);
        if (received == 0)
            return PictureResult::Decoded;
        if (received != AVERROR(EAGAIN) || draining_)
            return received == AVERROR_EOF || draining_ ? PictureResult::Ended : PictureResult::Damaged;
        if (!NextVideoPacket()) {
            draining_ = true;
            avcodec_send_packet(video_, nullptr);
            continue;
        }
        const int sent = avcodec_send_packet(video_, packet_);
        av_packet_unref(packet_);
        if (sent < 0)
            return PictureResult::Damaged;
    }
}

bool MovieFile::Rewind() {
    const AVStream& stream = VideoStream();
    const int64_t first = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    if (av_seek_frame(container_, videoStream_, first, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(video_);
    if (sound_ != nullptr)
        avcodec_flush_buffers(sound_);
    pending_.Drain([this](Packet shell) {
        av_packet_unref(shell.get());
        spareShells_.push_back(std::move(shell));
    });
    pendingBytes_ = 0;
    endOfFile_ = false;
    draining_ = false;
    return true;
}

}  // namespace media
