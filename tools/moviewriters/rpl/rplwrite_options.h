// Command line of rplwrite: what movie to write and where.
#pragma once

#include <string>
#include <vector>

#include "rpl_writer.h"

namespace moviewriters::rpl {

struct RplwriteOptions {
    RplMovie movie;
    std::string outputPath;
    std::string planesPath;  // empty: do not write the intended pictures
    std::string pcmPath;     // empty: do not write the sound
    bool help = false;
};

std::string RplwriteUsage();

// `arguments` excludes the program name.
bool ParseRplwriteArguments(const std::vector<std::string>& arguments, RplwriteOptions& options, std::string& error);

// One frame's content: solid:RRGGBB, split-lr:RRGGBB,RRGGBB, split-tb:..., pattern:..., moving-bar:..., bars,
// flash:RRGGBB,RRGGBB,N.
bool ParseFrameContent(const std::string& text, FrameContent& content, std::string& error);

// RATE:BITS:CHANNELS:SIGNAL with SIGNAL silence, tone<HZ> or clicks<HZ>, e.g. 22050:16:2:tone440.
bool ParseSound(const std::string& text, PcmSound& sound, std::string& error);

}  // namespace moviewriters::rpl
