#include "rplwrite_options.h"

#include <charconv>
#include <map>

namespace moviewriters::rpl {

namespace {

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParseColour(const std::string& text, Rgb& colour) {
    if (text.size() != 6) return false;
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    if (ec != std::errc() || ptr != end) return false;
    colour = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return true;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// "15", "12.5" or "25/2".
bool ParseRate(const std::string& text, FrameRate& rate) {
    const size_t slash = text.find('/');
    if (slash != std::string::npos) {
        return ParseInt(text.substr(0, slash), rate.numerator) && ParseInt(text.substr(slash + 1), rate.denominator);
    }
    const size_t dot = text.find('.');
    if (dot == std::string::npos) {
        rate.denominator = 1;
        return ParseInt(text, rate.numerator);
    }
    const std::string decimals = text.substr(dot + 1);
    if (decimals.empty() || decimals.size() > 6) return false;
    int whole = 0, fraction = 0;
    if (!ParseInt(text.substr(0, dot), whole) || !ParseInt(decimals, fraction) || whole < 0 || fraction < 0) return false;
    int scale = 1;
    for (size_t i = 0; i < decimals.size(); ++i) scale *= 10;
    if (whole > (INT32_MAX - fraction) / scale) return false;
    rate = {whole * scale + fraction, scale};
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height);
}

}  // namespace

std::string RplwriteUsage() {
    return "Usage: rplwrite OUTPUT.rpl [options]\n"
           "Writes a small RPL (ARMovie) movie with known content.\n"
           "\n"
           "  --codec 124|130          video codec: Escape 124 (default) or Escape 130\n"
           "  --size WxH               picture size (default 320x240); 124: multiples of 8, 130: even\n"
           "  --rate R                 frames per second: 15, 12.5 or 25/2 (default 15)\n"
           "  --frames N               number of frames (default 30)\n"
           "  --content CONTENT        what the frames show (default bars); give it several times and\n"
           "                           frame i shows the (i mod count)-th\n"
           "  --sound RATE:BITS:CH:SIG PCM sound, BITS 16 (signed) or 8 (unsigned), CH 1 or 2,\n"
           "                           SIG silence, toneHZ (channel c plays HZ * (c + 1)) or\n"
           "                           clicksHZ (that tone for the first 1/50 s of every second),\n"
           "                           e.g. 22050:16:2:tone440 (default: no sound)\n"
           "  --frames-per-chunk N     Escape 124 only; must divide the frame count\n"
           "                           (default: up to one second of frames per chunk)\n"
           "  --title TEXT             movie name in the header\n"
           "  --planes FILE            also write the pictures a decoder must show, frames back to\n"
           "                           back: rgb555le (124) or yuv420p (130)\n"
           "  --pcm FILE               also write the sound as stored: s16le or u8, interleaved\n"
           "  --help                   show this text\n"
           "\n"
           "CONTENT is one of:\n"
           "  solid:RRGGBB                the whole frame in one colour\n"
           "  split-lr:RRGGBB,RRGGBB      left half, right half\n"
           "  split-tb:RRGGBB,RRGGBB      top half, bottom half\n"
           "  pattern:RRGGBB,RRGGBB       8 x 8 checkerboard, first colour at the top left\n"
           "  moving-bar:RRGGBB,RRGGBB    background, and a vertical bar moving 8 pixels a frame\n"
           "  flash:RRGGBB,RRGGBB,N       background; every Nth frame of the movie, frame 0 first,\n"
           "                              all the second colour\n"
           "  bars                        eight colour bars\n";
}

bool ParseFrameContent(const std::string& text, FrameContent& content, std::string& error) {
    static const std::map<std::string, FrameKind> twoColourKinds = {
        {"split-lr", FrameKind::SplitLeftRight},
        {"split-tb", FrameKind::SplitTopBottom},
        {"pattern", FrameKind::Pattern},
        {"moving-bar", FrameKind::MovingBar},
    };
    content = FrameContent{};
    const size_t colon = text.find(':');
    const std::string kind = text.substr(0, colon);
    const std::vector<std::string> colours =
        colon == std::string::npos ? std::vector<std::string>{} : Split(text.substr(colon + 1), ',');
    bool ok = false;
    if (kind == "bars") {
        content.kind = FrameKind::ColourBars;
        ok = colours.empty();
    } else if (kind == "solid") {
        content.kind = FrameKind::Solid;
        ok = colours.size() == 1 && ParseColour(colours[0], content.first);
    } else if (auto it = twoColourKinds.find(kind); it != twoColourKinds.end()) {
        content.kind = it->second;
        ok = colours.size() == 2 && ParseColour(colours[0], content.first) && ParseColour(colours[1], content.second);
    } else if (kind == "flash") {
        content.kind = FrameKind::Flash;
        ok = colours.size() == 3 && ParseColour(colours[0], content.first) && ParseColour(colours[1], content.second) &&
             ParseInt(colours[2], content.flashEvery) && content.flashEvery > 0;
    }
    if (!ok) error = "bad content '" + text + "' (see --help)";
    return ok;
}

bool ParseSound(const std::string& text, PcmSound& sound, std::string& error) {
    const std::vector<std::string> parts = Split(text, ':');
    bool ok = parts.size() == 4 && ParseInt(parts[0], sound.sampleRate) && ParseInt(parts[1], sound.bitsPerSample) &&
              ParseInt(parts[2], sound.channels);
    if (ok && parts[3] == "silence") {
        sound.toneHz = 0;
    } else if (ok && (parts[3].rfind("tone", 0) == 0 || parts[3].rfind("clicks", 0) == 0)) {
        sound.clicks = parts[3][0] == 'c';
        int hz = 0;
        ok = ParseInt(parts[3].substr(sound.clicks ? 6 : 4), hz) && hz > 0;
        sound.toneHz = hz;
    } else {
        ok = false;
    }
    if (!ok) {
        error = "bad sound '" + text + "' (see --help)";
        return false;
    }
    return CheckPcmSound(sound, error);
}

bool ParseRplwriteArguments(const std::vector<std::string>& arguments, RplwriteOptions& options, std::string& error) {
    options = RplwriteOptions{};
    options.movie.width = 320;
    options.movie.height = 240;
    int frameCount = 30;
    std::vector<FrameContent> contents;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg.rfind("--", 0) != 0) {
            if (!options.outputPath.empty()) {
                error = "more than one output file given";
                return false;
            }
            options.outputPath = arg;
            continue;
        }
        if (i + 1 == arguments.size()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = arguments[++i];
        bool ok = true;
        if (arg == "--codec") {
            ok = value == "124" || value == "130";
            options.movie.codec = value == "130" ? RplVideoCodec::Escape130 : RplVideoCodec::Escape124;
        } else if (arg == "--size") {
            ok = ParseSize(value, options.movie.width, options.movie.height);
        } else if (arg == "--rate") {
            ok = ParseRate(value, options.movie.rate);
        } else if (arg == "--frames") {
            ok = ParseInt(value, frameCount) && frameCount > 0;
        } else if (arg == "--content") {
            FrameContent content;
            if (!ParseFrameContent(value, content, error)) return false;
            contents.push_back(content);
        } else if (arg == "--sound") {
            PcmSound sound;
            if (!ParseSound(value, sound, error)) return false;
            options.movie.sound = sound;
        } else if (arg == "--frames-per-chunk") {
            ok = ParseInt(value, options.movie.framesPerChunk) && options.movie.framesPerChunk > 0;
        } else if (arg == "--title") {
            options.movie.title = value;
        } else if (arg == "--planes") {
            options.planesPath = value;
        } else if (arg == "--pcm") {
            options.pcmPath = value;
        } else {
            error = "unknown option " + arg + " (see --help)";
            return false;
        }
        if (!ok) {
            error = "bad value '" + value + "' for " + arg;
            return false;
        }
    }
    if (options.outputPath.empty()) {
        error = "no output file given (see --help)";
        return false;
    }
    if (contents.empty()) contents.push_back(FrameContent{FrameKind::ColourBars, {}, {}});
    for (int i = 0; i < frameCount; ++i) options.movie.frames.push_back(contents[static_cast<size_t>(i) % contents.size()]);
    return true;
}

}  // namespace moviewriters::rpl
