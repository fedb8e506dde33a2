#include "rpl_writer.h"

#include <cmath>
#include <fstream>
#include <numeric>

#include "armovie_container.h"
#include "escape124_encoder.h"
#include "escape130_encoder.h"

namespace moviewriters::rpl {

namespace {

constexpr int kMaxSide = 4096;
constexpr size_t kMaxFrames = 100000;
constexpr int kMaxSampleRate = 1000000;
constexpr int kMaxRateDecimals = 3;  // keeps the sound arithmetic within 64 bits

// Exact decimal text for the rate, or empty when the fraction has no finite decimal form.
std::string DecimalRate(FrameRate rate) {
    const int divisor = std::gcd(rate.numerator, rate.denominator);
    const int64_t num = rate.numerator / divisor;
    int64_t den = rate.denominator / divisor;
    int twos = 0, fives = 0;
    while (den % 2 == 0)
        den /= 2, ++twos;
    while (den % 5 == 0)
        den /= 5, ++fives;
    if (den != 1)
        return {};
    const int digits = std::max(twos, fives);
    if (digits > kMaxRateDecimals)
        return {};
    int64_t scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    const int64_t scaled = num * scale / (rate.denominator / divisor);
    std::string text = std::to_string(scaled / scale);
    if (digits > 0) {
        std::string fraction = std::to_string(scaled % scale);
        text += "." + std::string(static_cast<size_t>(digits) - fraction.size(), '0') + fraction;
    }
    return text;
}

bool CheckMovie(const RplMovie& movie, std::string& error) {
    if (movie.width <= 0 || movie.height <= 0 || movie.width > kMaxSide || movie.height > kMaxSide) {
        error = "width and height must be between 1 and " + std::to_string(kMaxSide);
    } else if (movie.codec == RplVideoCodec::Escape124 && (movie.width % 8 != 0 || movie.height % 8 != 0)) {
        error = "Escape 124 needs a width and height that are multiples of 8";
    } else if (movie.codec == RplVideoCodec::Escape130 && (movie.width % 2 != 0 || movie.height % 2 != 0)) {
        error = "Escape 130 needs an even width and height";
    } else if (movie.rate.numerator <= 0 || movie.rate.denominator <= 0) {
        error = "frame rate must be positive";
    } else if (DecimalRate(movie.rate).empty()) {
        error = "frame rate must be a decimal number with at most 3 decimals";
    } else if (movie.frames.empty() || movie.frames.size() > kMaxFrames) {
        error = "a movie needs between 1 and " + std::to_string(kMaxFrames) + " frames";
    } else if (movie.framesPerChunk < 0) {
        error = "frames per chunk must not be negative";
    } else if (movie.codec == RplVideoCodec::Escape130 && movie.framesPerChunk > 1) {
        error = "Escape 130 stores one frame per chunk";
    } else if (movie.framesPerChunk > 0 && movie.frames.size() % static_cast<size_t>(movie.framesPerChunk) != 0) {
        error = "frames per chunk must divide the frame count";
    } else if (movie.sound && movie.sound->sampleRate > kMaxSampleRate) {
        error = "sound sample rate must be at most " + std::to_string(kMaxSampleRate);
    } else if (movie.sound && !CheckPcmSound(*movie.sound, error)) {
        return false;
    } else {
        return true;
    }
    return false;
}

int ChooseFramesPerChunk(const RplMovie& movie) {
    if (movie.framesPerChunk > 0)
        return movie.framesPerChunk;
    if (movie.codec == RplVideoCodec::Escape130)
        return 1;
    const int frameCount = static_cast<int>(movie.frames.size());
    const int oneSecond =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(movie.rate.numerator) / movie.rate.denominator)));
    for (int candidate = std::min(oneSecond, frameCount); candidate > 1; --candidate) {
        if (frameCount % candidate == 0)
            return candidate;
    }
    return 1;
}

// Sample frames that play before video frame `frameIndex` starts.
int64_t SoundFramesBefore(const RplMovie& movie, int64_t frameIndex) {
    return frameIndex * movie.sound->sampleRate * movie.rate.denominator / movie.rate.numerator;
}

}  // namespace

bool BuildRpl(const RplMovie& movie, RplFile& out, std::string& error) {
    if (!CheckMovie(movie, error))
        return false;
    out = RplFile{};
    out.framesPerChunk = ChooseFramesPerChunk(movie);

    ArmovieHeader header;
    header.title = movie.title;
    header.videoFormat = movie.codec == RplVideoCodec::Escape124 ? 124 : 130;
    header.width = movie.width;
    header.height = movie.height;
    header.framesPerSecond = DecimalRate(movie.rate);
    header.framesPerChunk = out.framesPerChunk;

    const int64_t frameCount = static_cast<int64_t>(movie.frames.size());
    int bytesPerSoundFrame = 0;
    if (movie.sound) {
        header.soundFormat = 1;
        header.soundRate = movie.sound->sampleRate;
        header.soundChannels = movie.sound->channels;
        // Readers take 8-bit PCM as unsigned only when this line says so.
        header.soundPrecision = movie.sound->bitsPerSample == 16 ? "16 bits per sample" : "8 bits unsigned";
        bytesPerSoundFrame = movie.sound->channels * movie.sound->bitsPerSample / 8;
        out.pcm = MakePcm(*movie.sound, SoundFramesBefore(movie, frameCount));
    }

    std::vector<ArmovieChunk> chunks(static_cast<size_t>(frameCount / out.framesPerChunk));
    for (int64_t i = 0; i < frameCount; ++i) {
        const RgbImage image =
            RenderFrame(movie.frames[static_cast<size_t>(i)], movie.width, movie.height, static_cast<int>(i));
        EncodedFrame frame;
        const bool encoded = movie.codec == RplVideoCodec::Escape124 ? EncodeEscape124Frame(image, frame, error)
                                                                     : EncodeEscape130Frame(image, frame, error);
        if (!encoded)
            return false;
        ArmovieChunk& chunk = chunks[static_cast<size_t>(i / out.framesPerChunk)];
        chunk.video.insert(chunk.video.end(), frame.bytes.begin(), frame.bytes.end());
        out.intendedPlanes.insert(out.intendedPlanes.end(), frame.intended.begin(), frame.intended.end());
    }
    if (movie.sound) {
        for (size_t c = 0; c < chunks.size(); ++c) {
            const int64_t first = SoundFramesBefore(movie, static_cast<int64_t>(c) * out.framesPerChunk);
            const int64_t last = SoundFramesBefore(movie, static_cast<int64_t>(c + 1) * out.framesPerChunk);
            chunks[c].sound.assign(out.pcm.begin() + first * bytesPerSoundFrame,
                                   out.pcm.begin() + last * bytesPerSoundFrame);
        }
    }
    out.bytes = AssembleArmovie(header, chunks);
    return true;
}

bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace moviewriters::rpl
