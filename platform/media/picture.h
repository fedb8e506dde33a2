// A decoded picture, owned: FFmpeg's frame, freed with its data.
#pragma once

#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

namespace media {

struct PictureDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using Picture = std::unique_ptr<AVFrame, PictureDeleter>;

}  // namespace media
