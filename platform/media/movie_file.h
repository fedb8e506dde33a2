// A movie file opened with FFmpeg: its picture stream decoded picture by picture, and the blocks of its sound
// stream handed to a listener as the reading meets them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "media/ring.h"

namespace media {

struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;

struct OpenOptions {
    int probeBytes = 0;             // how much of the file may be read to identify its streams; 0: FFmpeg's default
    bool fileProtocolOnly = false;  // the name is always a local file, even with a colon in it
    bool refuseCutShort = false;    // refuse a file whose index places picture data beyond its end
};

enum class PictureResult {
    Decoded,
    Damaged,  // this picture could not be decoded; later ones may
    Ended,    // the picture stream has given out all it holds
};

// Picture data read ahead and kept for later: enough for seconds of any movie that plays.
constexpr size_t kMostBytesReadAhead = 16u << 20;

class MovieFile {
public:
    // Null when the file cannot be opened or holds no picture stream that decodes to pictures of a size that
    // fits (movie_bounds.h); a picture stream too large is refused before anything is decoded.
    static std::unique_ptr<MovieFile> Open(const std::string& path, const OpenOptions& options);
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;
    ~MovieFile();

    const AVFormatContext& Container() const { return *container_; }
    const AVStream& VideoStream() const { return *container_->streams[videoStream_]; }
    const AVCodecContext& Video() const { return *video_; }
    // True for a file cut short: its index places picture data beyond the end of the file.
    bool IndexRunsPastEnd() const;
    // The file's size in bytes; -1 when it cannot be told.
    int64_t Size() const;
    // The pictures the file holds at `rate` a second: the count its header gives, else its picture stream's
    // length, else the whole file's; 0 when it tells none of them.
    int64_t FrameCount(AVRational rate) const;

    // Opens the sound stream that goes with the pictures; false when there is none that decodes to a rate and
    // channel count that fit (movie_bounds.h).
    bool OpenSound();
    const AVStream* SoundStream() const { return sound_ == nullptr ? nullptr : container_->streams[soundStream_]; }
    const AVCodecContext* Sound() const { return sound_; }
    // Receives every block of decoded sound, in order; without a listener the sound is passed over undecoded.
    void SetSoundListener(std::function<void(const AVFrame&)> listener) { soundListener_ = std::move(listener); }

    // Reads on while `wantMore` says so and the file lasts, keeping the pictures' packets for later, up to
    // kMostBytesReadAhead of them.
    void ReadAhead(const std::function<bool()>& wantMore);
    // Decodes the next picture into `picture`, decoding the sound met on the way.
    PictureResult DecodePicture(AVFrame& picture);
    // Back to the first picture; false when the file cannot be wound back.
    bool Rewind();

private:
    enum class ReadResult { PicturePacket, OtherPacket, EndOfFile };

    MovieFile() = default;
    // Reads one packet into packet_: sound is decoded at once, a picture's packet is left there.
    ReadResult ReadPacket();
    // Moves the next picture's packet into packet_; false at the end of the file.
    bool NextVideoPacket();
    void DecodeSound(const AVPacket* packet);
    // Moves packet_ to the end of the packets kept for later; false when no shell could be made for it.
    bool KeepPacketForLater();
    // Moves the first packet kept for later into packet_.
    void LoadKeptPacket();

    AVFormatContext* container_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* sound_ = nullptr;
    int videoStream_ = -1;
    int soundStream_ = -1;
    AVPacket* packet_ = nullptr;
    AVFrame* soundBlock_ = nullptr;
    // The picture packets read ahead, in order, and the shells of those taken back: a packet read ahead at a
    // steady pace takes a spare shell and a free slot, so that it makes no shell and no storage.
    Ring<Packet> pending_;
    std::vector<Packet> spareShells_;
    size_t pendingBytes_ = 0;
    bool endOfFile_ = false;
    bool draining_ = false;  // the file is read to its end; the picture decoder gives out what it still holds
    std::function<void(const AVFrame&)> soundListener_;
};

}  // namespace media
