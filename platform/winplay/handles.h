// The player library's three kinds of objects, each kept under a 32-bit handle the program holds: movies (the
// file, its frame count and clock), videos (surfaces on the display and the picture's placement) and sounds
// (an audio device, or silence).
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "ddraw/ddraw_api.h"
#include "media/movie_clock.h"
#include "media/movie_file.h"
#include "media/movie_sound.h"
#include "media/picture.h"
#include "winplay/frame_painter.h"

namespace winplay {

struct Movie {
    std::unique_ptr<media::MovieFile> file;
    media::Picture picture{av_frame_alloc()};  // the picture decoded last
    bool pictureWaiting = false;               // decoded, but not yet due when the last call stopped waiting
    int totalFrames = 0;
    AVRational frameRate = {15, 1};
    int currentFrame = 0;           // frames played so far
    bool lastFrameShowing = false;  // the last frame is drawn and counts as played once its time is over
    uint32_t sound = 0;
    media::MovieClock clock{media::MoviesTime()};
};

struct Video {
    Video() = default;
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video();

    uint32_t movie = 0;
    int width = 0;
    int height = 0;
    RECT area = {};
    PicturePlacement placement;
    int maxSkippedFrames = 0;
    int skippedInARow = 0;
    bool pageFlipping = false;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* backBuffer = nullptr;
    FramePainter painter;
};

// What the program says of the sound it will play, and where it plays.
struct Sound {
    int channels = 0;
    int rate = 0;
    int precision = 0;
    int expansion = 1;
    bool playedAsStored = true;
    int queueFrames = 0;
    std::unique_ptr<media::MovieSound> output;  // null: silent
};

// A new handle: handles count up across all kinds, so none is given out twice.
uint32_t NextHandle();

// Records of one kind by handle.
template <typename Record>
class HandleTable {
public:
    Record* Find(uint32_t handle) const {
        auto found = records_.find(handle);
        return found == records_.end() ? nullptr : found->second.get();
    }
    uint32_t Add(std::unique_ptr<Record> record) {
        const uint32_t handle = NextHandle();
        records_[handle] = std::move(record);
        return handle;
    }
    bool Remove(uint32_t handle) { return records_.erase(handle) != 0; }
    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }

private:
    std::map<uint32_t, std::unique_ptr<Record>> records_;
};

extern HandleTable<Movie> movies;
extern HandleTable<Video> videos;
extern HandleTable<Sound> sounds;

}  // namespace winplay
