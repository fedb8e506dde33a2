#include "movie.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <algorithm>

#include "plane_copy.h"

namespace binkw32 {

namespace {

// Pictures decoded ahead: enough to ride out a slow frame (a picture takes a millisecond or two to decode; six are
// a fifth of a second at 30 a second), few enough to stay small for large movies.
constexpr size_t kQueueBytes = 64u << 20;
constexpr size_t kMinQueueDepth = 2;
constexpr size_t kMaxQueueDepth = 6;
// The sound met while decoding ahead is queued at once: slow movies decode fewer pictures ahead.
constexpr double kMostSecondsAhead = 4;

SourcePlane PlaneOf(const AVFrame& frame, int index, bool chroma) {
    SourcePlane plane;
    plane.data = frame.data[index];
    plane.linesize = frame.linesize[index];
    plane.width = chroma ? (frame.width + 1) / 2 : frame.width;
    plane.height = chroma ? (frame.height + 1) / 2 : frame.height;
    return plane;
}

}  // namespace

Movie::Movie(std::unique_ptr<MovieSource> source) : source_(std::move(source)), info_(source_->Info()) {
    const size_t pictureBytes = static_cast<size_t>(info_.width) * info_.height * (info_.hasAlpha ? 5 : 3) / 2;
    const auto framesAhead = static_cast<size_t>(kMostSecondsAhead * info_.rateNumerator / info_.rateDenominator);
    const size_t depth = std::clamp(std::min(kQueueBytes / std::max<size_t>(pictureBytes, 1), framesAhead),
                                    kMinQueueDepth, kMaxQueueDepth);
    queue_.Grow(depth);
    // Every picture in the queue, the one held, the one being decoded and the source's own spare.
    spares_.reserve(depth + 3);
}

void Movie::Recycle(Picture picture) {
    if (!picture)
        return;
    av_frame_unref(picture.get());
    spares_.push_back(std::move(picture));
}

Picture Movie::SpareToDecodeInto() {
    if (spares_.empty())
        return nullptr;
    Picture spare = std::move(spares_.back());
    spares_.pop_back();
    return spare;
}

std::unique_ptr<Movie> Movie::Open(const std::string& path, bool withSound) {
    std::unique_ptr<MovieSource> source = MovieSource::Open(path);
    if (!source)
        return nullptr;
    std::unique_ptr<Movie> movie(new Movie(std::move(source)));
    MovieSource& decoder = *movie->source_;
    // The track is decoded whether or not a device opens, so that a movie reads the same either way; without
    // one, what is decoded is dropped.
    if (withSound && decoder.EnableSound()) {
        movie->sound_.Open({decoder.SoundRate(), decoder.SoundChannels()});
        media::MovieSound* sound = &movie->sound_;
        decoder.SetSoundListener([sound](const AVFrame& block) { sound->Queue(block); });
    }
    Picture first;
    if (!decoder.NextPicture(first) || !first)
        return nullptr;
    movie->queue_.Push({0, std::move(first)});
    movie->decoder_ = std::thread(&Movie::DecodeAhead, movie.get());
    return movie;
}

Movie::~Movie() {
    sound_.SetPaused(true);
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    if (decoder_.joinable())
        decoder_.join();
}

void Movie::DecodeAhead() {
    Picture picture;
    for (uint64_t sequence = 1;; ++sequence) {
        const bool more = source_->NextPicture(picture);
        std::unique_lock lock(mutex_);
        if (!more) {
            sourceEnded_ = true;
            queueChanged_.notify_all();
            return;
        }
        queueChanged_.wait(lock, [this] { return stopping_ || !queue_.Full(); });
        if (stopping_)
            return;
        queue_.Push({sequence, std::move(picture)});
        picture = SpareToDecodeInto();
        queueChanged_.notify_all();
    }
}

bool Movie::HoldCurrentPicture() {
    std::unique_lock lock(mutex_);
    if (held_) {
        Recycle(std::move(held_->picture));
        held_.reset();
    }
    for (;;) {
        queueChanged_.wait(lock, [this] { return !queue_.Empty() || sourceEnded_; });
        if (queue_.Empty())
            return false;
        QueuedPicture next = queue_.Pop();
        queueChanged_.notify_all();
        // Frames advanced past without a decode are dropped on the way.
        if (next.sequence == sequence_) {
            held_ = std::move(next);
            return true;
        }
        Recycle(std::move(next.picture));
    }
}

uint32_t Movie::CurrentFrame() const { return static_cast<uint32_t>(sequence_ % info_.frameCount) + 1; }

void Movie::DescribeFrameBuffers(FrameBufferDescriptor& descriptor) const {
    descriptor.bufferCount = 1;
    descriptor.yaWidth = info_.width;
    descriptor.yaHeight = info_.height;
    descriptor.chromaWidth = (info_.width + 1) / 2;
    descriptor.chromaHeight = (info_.height + 1) / 2;
    descriptor.currentIndex = 0;
    for (int buffer = 0; buffer < MaxFrameBuffers; ++buffer)
        for (int plane = 0; plane < PlaneCount; ++plane)
            descriptor.buffers[buffer].planes[plane].allocate = buffer == 0 && (plane != PlaneA || info_.hasAlpha);
}

void Movie::RegisterFrameBuffers(const FrameBufferDescriptor& descriptor) { registered_ = descriptor.buffers[0]; }

void Movie::DoFrame() {
    if (!started_) {
        started_ = true;
        if (!paused_)
            clock_.Start(0);
        sound_.SetPaused(paused_);
    }
    if (!held_ || held_->sequence != sequence_) {
        if (!HoldCurrentPicture())
            return;
    }
    if (!held_->picture || !IsPlanar420(held_->picture->format))
        return;
    const AVFrame& frame = *held_->picture;
    const uint32_t chromaWidth = (info_.width + 1) / 2;
    const uint32_t chromaHeight = (info_.height + 1) / 2;
    CopyPlane(PlaneOf(frame, 0, false), registered_.planes[PlaneY], info_.width, info_.height);
    CopyPlane(PlaneOf(frame, 2, true), registered_.planes[PlaneCr], chromaWidth, chromaHeight);
    CopyPlane(PlaneOf(frame, 1, true), registered_.planes[PlaneCb], chromaWidth, chromaHeight);
    if (info_.hasAlpha && frame.format == AV_PIX_FMT_YUVA420P)
        CopyPlane(PlaneOf(frame, 3, false), registered_.planes[PlaneA], info_.width, info_.height);
}

double Movie::Now() { return clock_.Seconds(sound_.PlayedSeconds()); }

double Movie::DueTime(uint64_t sequence) const {
    return static_cast<double>(sequence) * info_.rateDenominator / info_.rateNumerator;
}

bool Movie::Wait() {
    if (paused_)
        return true;
    if (!started_)
        return false;
    return Now() < DueTime(sequence_);
}

bool Movie::ShouldSkip() {
    if (!started_ || paused_)
        return false;
    // The program draws a frame unless the number after it is the last, on which it ends: so frame frameCount - 2
    // is the last it draws. That one and the first are never passed over, as a viewer would miss them most; nor is
    // the last, whose number must be reached by the program's own BinkNextFrame rather than stepped over by a skip.
    const uint32_t frame = CurrentFrame();
    if (frame == 1 || frame + 2 >= info_.frameCount)
        return false;
    return Now() - DueTime(sequence_) > DueTime(1);
}

void Movie::NextFrame() { ++sequence_; }

void Movie::Pause(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    if (!started_)
        return;
    if (paused)
        clock_.Stop();
    else
        clock_.Resume();  // from 0 when the movie started paused
    sound_.SetPaused(paused);
}

}  // namespace binkw32
