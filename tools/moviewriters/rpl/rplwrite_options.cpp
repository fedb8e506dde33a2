#include "rplwrite_options.h"

#include <cstdint>
#include <string_view>

#include "common/command_line.h"
#include "common/option_values.h"

namespace moviewriters::rpl {

namespace {

// "15", "12.5" or "25/2".
bool ParseRate(std::string_view text, FrameRate& rate) {
    if (text.find('/') != std::string_view::npos)
        return ParseFraction(text, rate.numerator, rate.denominator);
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        rate.denominator = 1;
        return ParseNumber(text, rate.numerator);
    }
    const std::string_view decimals = text.substr(dot + 1);
    if (decimals.empty() || decimals.size() > 6)
        return false;
    int whole = 0, fraction = 0;
    if (!ParseNumber(text.substr(0, dot), whole) || !ParseNumber(decimals, fraction) || whole < 0 || fraction < 0)
        return false;
    int scale = 1;
    for (size_t i = 0; i < decimals.size(); ++i)
        scale *= 10;
    if (whole > (INT32_MAX - fraction) / scale)
        return false;
    rate = {whole * scale + fraction, scale};
    return true;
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
           "  --help, -h               show this text\n"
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

bool ParseSound(std::string_view text, PcmSound& sound) {
    const std::vector<std::string_view> parts = SplitOptionValue(text, ':');
    if (parts.size() != 4 || !ParseNumber(parts[0], sound.sampleRate) || !ParseNumber(parts[1], sound.bitsPerSample) ||
        !ParseNumber(parts[2], sound.channels))
        return false;
    const std::string_view signal = parts[3];
    if (signal == "silence") {
        sound.toneHz = 0;
        return true;
    }
    sound.clicks = signal.starts_with("clicks");
    if (!sound.clicks && !signal.starts_with("tone"))
        return false;
    int hz = 0;
    if (!ParseNumber(signal.substr(sound.clicks ? 6 : 4), hz) || hz <= 0)
        return false;
    sound.toneHz = hz;
    return true;
}

bool ParseRplwriteArguments(const std::vector<std::string>& arguments, RplwriteOptions& options, std::string& error) {
    options = RplwriteOptions{};
    CommandLine commandLine;
    if (!ReadCommandLine({arguments.begin(), arguments.end()}, {}, commandLine, error))
        return false;
    if (commandLine.help) {
        options.help = true;
        return true;
    }
    options.outputPath = commandLine.outputPath;
    options.movie.width = 320;
    options.movie.height = 240;
    int frameCount = 30;
    std::vector<FrameContent> contents;
    for (const CommandLineOption& option : commandLine.options) {
        const std::string_view name = option.name;
        const std::string_view value = option.value;
        bool ok = true;
        if (name == "--codec") {
            ok = value == "124" || value == "130";
            options.movie.codec = value == "130" ? RplVideoCodec::Escape130 : RplVideoCodec::Escape124;
        } else if (name == "--size") {
            ok = ParseSize(value, options.movie.width, options.movie.height);
        } else if (name == "--rate") {
            ok = ParseRate(value, options.movie.rate);
        } else if (name == "--frames") {
            ok = ParseNumber(value, frameCount) && frameCount > 0;
        } else if (name == "--content") {
            FrameContent content;
            ok = ParseFrameContent(value, content);
            contents.push_back(content);
        } else if (name == "--sound") {
            PcmSound sound;
            ok = ParseSound(value, sound);
            if (ok && !CheckPcmSound(sound, error))
                return false;
            options.movie.sound = sound;
        } else if (name == "--frames-per-chunk") {
            ok = ParseNumber(value, options.movie.framesPerChunk) && options.movie.framesPerChunk > 0;
        } else if (name == "--title") {
            options.movie.title = value;
        } else if (name == "--planes") {
            options.planesPath = value;
        } else if (name == "--pcm") {
            options.pcmPath = value;
        } else {
            error = UnknownOption(option);
            return false;
        }
        if (!ok) {
            error = BadValue(option);
            return false;
        }
    }
    if (contents.empty())
        contents.push_back(FrameContent{FrameKind::ColourBars, {}, {}});
    for (int i = 0; i < frameCount; ++i)
        options.movie.frames.push_back(contents[static_cast<size_t>(i) % contents.size()]);
    return true;
}

}  // namespace moviewriters::rpl
