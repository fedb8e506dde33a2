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

void Validate(const BikMoviePlan& plan) {
    if (plan.width < 1 || plan.width > kMaxWidth || plan.height < 1 || plan.height > kMaxHeight)
        throw std::invalid_argument("size must be 1x1 .. 7680x4800");
    if (plan.rateNumerator == 0 || plan.rateDenominator == 0)
        throw std::invalid_argument("frame rate must be a positive fraction");
    if (plan.frames.empty())
        throw std::invalid_argument("a movie needs at least one frame");
}

// Sound blocks due by the end of `frame`, so the track keeps up with the pictures and covers the movie.
int BlocksDueBy(const BikMoviePlan& plan, const bik::AudioEncoder& audio, size_t frame) {
    const unsigned long long samples =
        ((frame + 1) * static_cast<unsigned long long>(audio.SampleRate()) * plan.rateDenominator + plan.rateNumerator -
         1) /
        plan.rateNumerator;
    return static_cast<int>((samples + static_cast<unsigned>(audio.BlockSamples()) - 1) /
                            static_cast<unsigned>(audio.BlockSamples()));
}

}  // namespace

BikMovie MakeBikMovie(const BikMoviePlan& plan) {
    Validate(plan);
    std::unique_ptr<bik::AudioEncoder> audio;
    if (plan.sound.present)
        audio = std::make_unique<bik::AudioEncoder>(plan.sound.sampleRate, plan.sound.toneHz, plan.sound.clicks);

    bik::ContainerHeader header;
    header.width = static_cast<uint32_t>(plan.width);
    header.height = static_cast<uint32_t>(plan.height);
    header.rateNumerator = plan.rateNumerator;
    header.rateDenominator = plan.rateDenominator;
    header.withAlpha = plan.withAlpha;
    if (audio)
        header.audioSampleRate = static_cast<uint16_t>(audio->SampleRate());

    BikMovie movie;
    std::vector<bik::ContainerFrame> frames;
    int blocksWritten = 0;
    for (size_t i = 0; i < plan.frames.size(); ++i) {
        const bik::FramePlanes planes =
            bik::BuildFramePlanes(plan.frames[i], plan.width, plan.height, static_cast<int>(i), plan.withAlpha);
        bik::AppendDecodedPicture(planes, plan.width, plan.height, movie.pictures);
        bik::ContainerFrame frame;
        frame.video = bik::EncodeVideoFrame(planes, plan.width);
        if (audio) {
            const int due = BlocksDueBy(plan, *audio, i);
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
