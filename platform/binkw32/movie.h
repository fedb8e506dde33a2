// One open movie: pictures decoded ahead on a thread of the movie's own, written out when the program asks,
// paced by the movie's clock, with the sound playing on an SDL2 device.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <binkw32.h>

#include "media/movie_clock.h"
#include "media/movie_sound.h"
#include "media/ring.h"
#include "movie_source.h"

namespace binkw32 {

class Movie {
public:
    // Null when the file holds no first picture that decodes, or claims what media/movie_bounds.h refuses. With
    // `withSound`, the sound plays when the movie has a track that fits and SDL has a device; otherwise the
    // pictures keep to the system clock alone.
    static std::unique_ptr<Movie> Open(const std::string& path, bool withSound);
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;
    ~Movie();

    const VideoInfo& Info() const { return info_; }
    uint32_t CurrentFrame() const;  // 1-based

    void DescribeFrameBuffers(FrameBufferDescriptor& descriptor) const;
    void RegisterFrameBuffers(const FrameBufferDescriptor& descriptor);
    void DoFrame();
    bool Wait();
    bool ShouldSkip();
    void NextFrame();
    void Pause(bool paused);
    bool Paused() const { return paused_; }

private:
    struct QueuedPicture {
        uint64_t sequence = 0;  // frames played before this one, counting every pass of the movie
        Picture picture;        // null when it could not be decoded
    };

    explicit Movie(std::unique_ptr<MovieSource> source);
    void DecodeAhead();
    // Moves the picture of the current frame from the queue into held_, the one held before going back to the
    // spares; false when the movie has no more.
    bool HoldCurrentPicture();
    // The spare frame shells, under mutex_: pictures done with come back to be decoded into again, so playing
    // allocates none. A spare leaves the list to be decoded into; null when none is spare.
    void Recycle(Picture picture);
    Picture SpareToDecodeInto();
    double Now();
    double DueTime(uint64_t sequence) const;

    std::unique_ptr<MovieSource> source_;  // the decoding thread's alone once it runs
    VideoInfo info_;
    media::MovieSound sound_;
    media::MovieClock clock_{media::MoviesTime()};  // starts with the first DoFrame
    bool started_ = false;
    bool paused_ = false;
    FrameBufferPlanes registered_{};
    uint64_t sequence_ = 0;
    std::optional<QueuedPicture> held_;  // the picture of the current frame, once taken from the queue

    std::mutex mutex_;
    std::condition_variable queueChanged_;
    media::Ring<QueuedPicture> queue_;  // its slots made at open, for as many pictures as are decoded ahead
    std::vector<Picture> spares_;
    bool stopping_ = false;
    bool sourceEnded_ = false;
    std::thread decoder_;
};

}  // namespace binkw32
