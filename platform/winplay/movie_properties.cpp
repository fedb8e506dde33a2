#include "winplay/movie_properties.h"

#include "media/movie_bounds.h"
#include "winplay/handles.h"

namespace winplay {

std::unique_ptr<Movie> OpenMovie(const std::string& path, int probeBytes) {
    auto movie = std::make_unique<Movie>();
    movie->file = media::MovieFile::Open(path, {.probeBytes = probeBytes});
    if (!movie->file || !movie->picture)
        return nullptr;
    movie->file->OpenSound();
    const AVRational guessed = av_guess_frame_rate(const_cast<AVFormatContext*>(&movie->file->Container()),
                                                   const_cast<AVStream*>(&movie->file->VideoStream()), nullptr);
    if (guessed.num > 0 && guessed.den > 0)
        movie->frameRate = guessed;
    const int64_t frames = movie->file->FrameCount(movie->frameRate);
    if (!media::FrameRateFits(movie->frameRate) || !media::FrameCountFits(frames, *movie->file))
        return nullptr;
    movie->totalFrames = static_cast<int>(frames);
    return movie;
}

int32_t VideoFormat(const Movie& movie) {
    switch (movie.file->Video().codec_id) {
    case AV_CODEC_ID_ESCAPE124: return 124;
    case AV_CODEC_ID_ESCAPE130: return 130;
    default: return 0;
    }
}

int32_t PictureWidth(const Movie& movie) { return movie.file->Video().width; }

int32_t PictureHeight(const Movie& movie) { return movie.file->Video().height; }

int32_t TotalFrames(const Movie& movie) { return movie.totalFrames; }

int32_t SoundPrecision(const Movie& movie) {
    const AVStream* sound = movie.file->SoundStream();
    if (sound == nullptr)
        return 0;
    if (sound->codecpar->bits_per_coded_sample > 0)
        return sound->codecpar->bits_per_coded_sample;
    return av_get_bits_per_sample(sound->codecpar->codec_id);
}

int32_t SoundChannels(const Movie& movie) {
    const AVCodecContext* sound = movie.file->Sound();
    return sound != nullptr ? sound->ch_layout.nb_channels : 0;
}

int32_t SoundRate(const Movie& movie) {
    const AVCodecContext* sound = movie.file->Sound();
    return sound != nullptr ? sound->sample_rate : 0;
}

bool SoundFits(const Sound& sound, const Movie& movie) {
    if (sound.precision == 0)
        return true;
    const bool adpcm = sound.precision == 4;
    return sound.channels == SoundChannels(movie) && sound.rate == SoundRate(movie) &&
           sound.precision == SoundPrecision(movie) && sound.expansion == (adpcm ? 4 : 1) &&
           sound.playedAsStored == !adpcm;
}

}  // namespace winplay
