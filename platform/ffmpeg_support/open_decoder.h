// What the FFmpeg-based stand-ins (the Bink library, the player library) share.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace ffmpeg_support {

// A decoder opened for the stream's own codec and parameters; null when FFmpeg has none or it cannot open.
AVCodecContext* OpenStreamDecoder(const AVStream& stream);

}  // namespace ffmpeg_support
