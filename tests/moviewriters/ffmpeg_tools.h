// Runs the ffmpeg and ffprobe programs found at configure time, for the movie writers' cross-checks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ffmpegtools {

struct CommandResult {
    int exitCode = -1;
    std::vector<uint8_t> out;
    std::string err;
};

// Runs `command` through the shell, capturing standard output and standard error.
CommandResult RunCommand(const std::string& command);

// Empty when both programs were found at configure time; otherwise what is missing.
std::string MissingTools();

using StreamEntries = std::map<std::string, std::string>;

struct Probe {
    int exitCode = -1;
    std::string err;
    std::vector<StreamEntries> streams;  // in stream order
};

// key=value entries ffprobe reports for each stream, with frames counted by decoding.
Probe ProbeStreams(const std::string& file);

// `ffmpeg -v error` decoding one stream ("0:v", "0:a") to raw data in `format` (e.g. "-f rawvideo -pix_fmt yuv420p").
CommandResult Decode(const std::string& file, const std::string& stream, const std::string& format);

}  // namespace ffmpegtools
