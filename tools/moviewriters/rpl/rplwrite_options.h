// Command line of rplwrite: what movie to write and where.
#pragma once

#include <string>
#include <string_view>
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

// RATE:BITS:CHANNELS:SIGNAL with SIGNAL silence, tone<HZ> or clicks<HZ>, e.g. 22050:16:2:tone440; whether the
// format can carry that sound is CheckPcmSound's to say.
bool ParseSound(std::string_view text, PcmSound& sound);

}  // namespace moviewriters::rpl
