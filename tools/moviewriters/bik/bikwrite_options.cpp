#include "bikwrite_options.h"

#include <charconv>
#include <string_view>
#include <vector>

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
    "  --help              show this text\n";

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& value) {
    try {
        size_t used = 0;
        value = std::stod(std::string(text), &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

bool ParsePair(std::string_view text, char separator, std::string_view& first, std::string_view& second) {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return false;
    first = text.substr(0, at);
    second = text.substr(at + 1);
    return true;
}

bool ParseColour(std::string_view text, Rgb& colour) {
    unsigned value = 0;
    if (text.size() != 6)
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + 6, value, 16);
    if (ec != std::errc() || end != text.data() + 6)
        return false;
    colour = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return true;
}

bool ParseContent(std::string_view text, FrameContent& content) {
    if (text == "bars") {
        content.kind = FrameKind::ColourBars;
        return true;
    }
    std::string_view kind, colours;
    if (!ParsePair(text, ':', kind, colours))
        return false;
    if (kind == "solid") {
        content.kind = FrameKind::Solid;
        return ParseColour(colours, content.first);
    }
    std::string_view first, second;
    if (kind == "flash") {
        std::string_view period;
        content.kind = FrameKind::Flash;
        return ParsePair(colours, ',', first, second) && ParsePair(second, ',', second, period) &&
               ParseColour(first, content.first) && ParseColour(second, content.second) &&
               ParseNumber(period, content.flashEvery) && content.flashEvery > 0;
    }
    if (kind == "split-lr")
        content.kind = FrameKind::SplitLeftRight;
    else if (kind == "split-tb")
        content.kind = FrameKind::SplitTopBottom;
    else if (kind == "pattern")
        content.kind = FrameKind::Pattern;
    else if (kind == "moving-bar")
        content.kind = FrameKind::MovingBar;
    else
        return false;
    return ParsePair(colours, ',', first, second) && ParseColour(first, content.first) &&
           ParseColour(second, content.second);
}

}  // namespace

std::optional<BikwriteOptions> ParseBikwriteOptions(int argc, const char* const* argv, std::string& error) {
    BikwriteOptions options;
    std::vector<FrameContent> contents;
    int frameCount = 25;
    int alpha = -1;
    bool sizeGiven = false;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            options.help = true;
            return options;
        }
        if (arg == "--silence") {
            options.plan.sound.present = true;
            options.plan.sound.toneHz = 0;
            options.plan.sound.clicks = false;
            continue;
        }
        if (arg.substr(0, 2) != "--") {
            if (!options.moviePath.empty()) {
                error = "more than one output file: " + std::string(arg);
                return std::nullopt;
            }
            options.moviePath = arg;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + std::string(arg);
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        bool ok = true;
        std::string_view a, b;
        if (arg == "--size") {
            ok = ParsePair(value, 'x', a, b) && ParseNumber(a, options.plan.width) && ParseNumber(b, options.plan.height);
            sizeGiven = ok;
        } else if (arg == "--rate") {
            ok = ParsePair(value, '/', a, b) && ParseNumber(a, options.plan.rateNumerator) &&
                 ParseNumber(b, options.plan.rateDenominator);
        } else if (arg == "--frames") {
            ok = ParseNumber(value, frameCount) && frameCount > 0;
        } else if (arg == "--content") {
            FrameContent content;
            ok = ParseContent(value, content);
            contents.push_back(content);
        } else if (arg == "--alpha") {
            ok = ParseNumber(value, alpha) && alpha >= 0 && alpha <= 255;
        } else if (arg == "--tone" || arg == "--clicks") {
            options.plan.sound.present = true;
            options.plan.sound.clicks = arg == "--clicks";
            ok = ParseDouble(value, options.plan.sound.toneHz) && options.plan.sound.toneHz > 0;
        } else if (arg == "--sample-rate") {
            ok = ParseNumber(value, options.plan.sound.sampleRate);
        } else if (arg == "--planes") {
            options.picturesPath = value;
        } else if (arg == "--samples") {
            options.samplesPath = value;
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + std::string(arg) + ": " + std::string(value);
            return std::nullopt;
        }
    }
    if (options.moviePath.empty() || !sizeGiven) {
        error = "an output file and --size are required";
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
