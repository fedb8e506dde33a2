#include "bik_writer.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "audio_encoder.h"
#include "container.h"
#include "frame_planes.h"
#include "video_encoder.h"

namespace moviewriters {

namespace {

constexpr int kMaxWidth = 7680;
constexpr int kMaxHeight = 4800;

void Validate(const BikMovieSpec& spec) {
    if (spec.width < 1 || spec.width > kMaxWidth || spec.height < 1 || spec.height > kMaxHeight)
        throw std::invalid_argument("size must be 1x1 .. 7680x4800");
    if (spec.rateNumerator == 0 || spec.rateDenominator == 0)
        throw std::invalid_argument("frame rate must be a positive fraction");
    if (spec.frames.empty())
        throw std::invalid_argument("a movie needs at least one frame");
}

// Blocks of sound that must have been delivered by the end of frame `frame`, so the track keeps up with
// the pictures and covers the movie.
int BlocksDueBy(const BikMovieSpec& spec, const bik::AudioEncoder& audio, size_t frame) {
    const unsigned long long samples =
        ((frame + 1) * static_cast<unsigned long long>(audio.SampleRate()) * spec.rateDenominator +
         spec.rateNumerator - 1) / spec.rateNumerator;
    return static_cast<int>((samples + static_cast<unsigned>(audio.BlockSamples()) - 1) /
                            static_cast<unsigned>(audio.BlockSamples()));
}

}  // namespace

BikMovie MakeBikMovie(const BikMovieSpec& spec) {
    Validate(spec);
    std::unique_ptr<bik::AudioEncoder> audio;
    if (spec.sound.present)
        audio = std::make_unique<bik::AudioEncoder>(spec.sound.sampleRate, spec.sound.toneHz);

    bik::ContainerHeader header;
    header.width = static_cast<uint32_t>(spec.width);
    header.height = static_cast<uint32_t>(spec.height);
    header.rateNumerator = spec.rateNumerator;
    header.rateDenominator = spec.rateDenominator;
    header.withAlpha = spec.withAlpha;
    if (audio)
        header.audioSampleRate = static_cast<uint16_t>(audio->SampleRate());

    BikMovie movie;
    std::vector<bik::ContainerFrame> frames;
    int blocksWritten = 0;
    for (size_t i = 0; i < spec.frames.size(); ++i) {
        const bik::FramePlanes planes =
            bik::BuildFramePlanes(spec.frames[i], spec.width, spec.height, static_cast<int>(i), spec.withAlpha);
        bik::AppendDecodedPicture(planes, spec.width, spec.height, movie.pictures);
        bik::ContainerFrame frame;
        frame.video = bik::EncodeVideoFrame(planes, spec.width);
        if (audio) {
            const int due = BlocksDueBy(spec, *audio, i);
            if (due > blocksWritten)
                frame.audio = audio->EncodePacket(due - blocksWritten);
            blocksWritten = due;
        }
        frames.push_back(std::move(frame));
    }
    movie.file = bik::AssembleContainer(header, frames);
    if (audio) {
        movie.samples = audio->Samples();
        movie.toneHz = audio->ToneHz();
    }
    return movie;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace moviewriters
