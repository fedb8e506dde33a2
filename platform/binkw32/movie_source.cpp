#include "movie_source.h"

extern "C" {
#include <libavutil/log.h>
}

#include <algorithm>

#include "media/movie_bounds.h"

namespace binkw32 {

namespace {

bool IsPositive(AVRational rate) { return rate.num > 0 && rate.den > 0; }

}  // namespace

bool IsPlanar420(int format) {
    return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVA420P;
}

std::unique_ptr<MovieSource> MovieSource::Open(const std::string& path) {
    // A damaged file is an ordinary outcome here; the caller learns of it from the result.
    static const bool quiet = (av_log_set_level(AV_LOG_FATAL), true);
    (void)quiet;

    std::unique_ptr<media::MovieFile> file =
        media::MovieFile::Open(path, {.fileProtocolOnly = true, .refuseCutShort = true});
    if (!file || !IsPlanar420(file->Video().pix_fmt))
        return nullptr;
    const AVStream& stream = file->VideoStream();
    AVRational rate = stream.avg_frame_rate;
    if (!IsPositive(rate))
        rate = stream.r_frame_rate;
    if (!media::FrameRateFits(rate))
        return nullptr;

    std::unique_ptr<MovieSource> source(new MovieSource(std::move(file)));
    VideoInfo& info = source->info_;
    info.width = static_cast<uint32_t>(source->file_->Video().width);
    info.height = static_cast<uint32_t>(source->file_->Video().height);
    const int64_t frames = source->file_->FrameCount(rate);
    if (!media::FrameCountFits(frames, *source->file_))
        return nullptr;
    info.frameCount = static_cast<uint32_t>(frames);
    info.rateNumerator = rate.num;
    info.rateDenominator = rate.den;
    info.hasAlpha = source->file_->Video().pix_fmt == AV_PIX_FMT_YUVA420P;
    return source;
}

bool MovieSource::EnableSound() {
    if (!file_->OpenSound())
        return false;
    const AVCodecContext& sound = *file_->Sound();
    return sound.sample_rate > 0 && sound.ch_layout.nb_channels > 0;
}

int MovieSource::SoundRate() const { return file_->Sound()->sample_rate; }

int MovieSource::SoundChannels() const { return std::min(file_->Sound()->ch_layout.nb_channels, 2); }

void MovieSource::SetSoundListener(std::function<void(const AVFrame&)> listener) {
    file_->SetSoundListener(std::move(listener));
}

bool MovieSource::NextPicture(Picture& picture) {
    if (picturesThisPass_ == info_.frameCount) {
        if (!file_->Rewind())
            return false;
        picturesThisPass_ = 0;
        videoEnded_ = false;
    }
    // A file that runs out before its frame count still yields the count, as pictures that could not be decoded.
    Picture decoded = std::move(picture);
    if (!decoded)
        decoded = std::move(spare_);
    else
        av_frame_unref(decoded.get());
    if (!videoEnded_) {
        if (!decoded)
            decoded.reset(av_frame_alloc());
        if (decoded) {
            const media::PictureResult result = file_->DecodePicture(*decoded);
            videoEnded_ = result == media::PictureResult::Ended;
            if (result == media::PictureResult::Decoded)
                picture = std::move(decoded);
        }
    }
    if (decoded) {
        av_frame_unref(decoded.get());
        spare_ = std::move(decoded);
    }
    ++picturesThisPass_;
    return true;
}

}  // namespace binkw32
