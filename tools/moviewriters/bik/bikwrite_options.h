// The command line of bikwrite, parsed into a movie plan and the files to write.
#pragma once

#include <optional>
#include <string>

#include "bik_writer.h"

namespace moviewriters {

struct BikwriteOptions {
    BikMoviePlan plan;
    std::string moviePath;
    std::string picturesPath;  // empty: not written
    std::string samplesPath;   // empty: not written
    bool help = false;
};

extern const char* const kBikwriteUsage;

// Nullopt with `error` set when the command line is malformed.
std::optional<BikwriteOptions> ParseBikwriteOptions(int argc, const char* const* argv, std::string& error);

}  // namespace moviewriters
