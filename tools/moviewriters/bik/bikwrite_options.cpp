#include "bikwrite_options.h"

#include <string_view>
#include <vector>

#include "common/command_line.h"
#include "common/option_values.h"

namespace moviewriters {

const char* const kBikwriteUsage =
    "usage: bikwrite OUT.bik --size WxH [options]\n"
    "Writes a Bink 1 movie (revision 'i') with known content.\n"
    "\n"
    "  --size WxH          picture size, 1x1 .. 7680x4800 (required)\n"
    "  --rate N/D          frame rate as a fraction, default 25/1\n"
    "  --frames N          frame count, default 25\n"
    "  --content WHAT      what the frames show; repeat it to split the movie into equal consecutive parts.\n"
    "                      WHAT is one of\n"
    "                        solid:RRGGBB\n"
    "                        split-lr:RRGGBB,RRGGBB   left half, right half\n"
    "                        split-tb:RRGGBB,RRGGBB   top half, bottom half\n"
    "                        pattern:RRGGBB,RRGGBB    8x8 checkerboard\n"
    "                        bars                     eight colour bars\n"
    "                        moving-bar:RRGGBB,RRGGBB background, bar moving one step per frame\n"
    "                        flash:RRGGBB,RRGGBB,N    background; every Nth frame, frame 0 first, all the\n"
    "                                                 second colour\n"
    "                      default bars\n"
    "  --alpha N           add an alpha plane holding N (0..255) in every frame\n"
    "  --silence           add a mono sound track of silence\n"
    "  --tone HZ           add a mono sound track of one tone (moved to the nearest frequency the codec holds)\n"
    "  --clicks HZ         add a mono sound track of silence with a burst of that tone once a second: the tone\n"
    "                      fills the first coded block that starts at or after each whole second (blocks are\n"
    "                      960 samples from 22050 Hz up, so at 24000 Hz the bursts start on the second)\n"
    "  --sample-rate HZ    sample rate of the sound track, default 22050\n"
    "  --planes FILE       also write the pictures a decoder outputs (raw yuv420p, or yuva420p with --alpha)\n"
    "  --samples FILE      also write the sound a decoder outputs (raw mono 32-bit float, little-endian)\n"
    "  --help, -h          show this text\n";

namespace {

bool ParseDouble(std::string_view text, double& value) {
    try {
        size_t used = 0;
        value = std::stod(std::string(text), &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

std::optional<BikwriteOptions> ParseBikwriteOptions(int argc, const char* const* argv, std::string& error) {
    CommandLine commandLine;
    if (!ReadCommandLine({argv + 1, argv + argc}, {"--silence"}, commandLine, error))
        return std::nullopt;
    BikwriteOptions options;
    if (commandLine.help) {
        options.help = true;
        return options;
    }
    options.moviePath = commandLine.outputPath;
    std::vector<FrameContent> contents;
    int frameCount = 25;
    int alpha = -1;
    bool sizeGiven = false;

    for (const CommandLineOption& option : commandLine.options) {
        const std::string_view name = option.name;
        const std::string_view value = option.value;
        bool ok = true;
        if (name == "--silence") {
            options.plan.sound.present = true;
            options.plan.sound.toneHz = 0;
            options.plan.sound.clicks = false;
        } else if (name == "--size") {
            ok = sizeGiven = ParseSize(value, options.plan.width, options.plan.height);
        } else if (name == "--rate") {
            ok = ParseFraction(value, options.plan.rateNumerator, options.plan.rateDenominator);
        } else if (name == "--frames") {
            ok = ParseNumber(value, frameCount) && frameCount > 0;
        } else if (name == "--content") {
            FrameContent content;
            ok = ParseFrameContent(value, content);
            contents.push_back(content);
        } else if (name == "--alpha") {
            ok = ParseNumber(value, alpha) && alpha >= 0 && alpha <= 255;
        } else if (name == "--tone" || name == "--clicks") {
            options.plan.sound.present = true;
            options.plan.sound.clicks = name == "--clicks";
            ok = ParseDouble(value, options.plan.sound.toneHz) && options.plan.sound.toneHz > 0;
        } else if (name == "--sample-rate") {
            ok = ParseNumber(value, options.plan.sound.sampleRate);
        } else if (name == "--planes") {
            options.picturesPath = value;
        } else if (name == "--samples") {
            options.samplesPath = value;
        } else {
            error = UnknownOption(option);
            return std::nullopt;
        }
        if (!ok) {
            error = BadValue(option);
            return std::nullopt;
        }
    }
    if (!sizeGiven) {
        error = "--size is required";
        return std::nullopt;
    }
    if (contents.empty())
        contents.push_back({FrameKind::ColourBars, {}, {}, 255});

    options.plan.withAlpha = alpha >= 0;
    for (int f = 0; f < frameCount; ++f) {
        FrameContent content = contents[static_cast<size_t>(f) * contents.size() / static_cast<size_t>(frameCount)];
        if (alpha >= 0)
            content.alpha = static_cast<uint8_t>(alpha);
        options.plan.frames.push_back(content);
    }
    return options;
}

}  // namespace moviewriters
