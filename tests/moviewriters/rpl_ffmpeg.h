// Runs the ffmpeg and ffprobe programs found at configure time, for the RPL writer's cross-checks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rpltest {

struct CommandResult {
    int exitCode = -1;
    std::vector<uint8_t> out;
    std::string err;
};

// Runs `command` through the shell, capturing standard output and standard error.
CommandResult RunCommand(const std::string& command);

// Empty when both programs were found at configure time; otherwise what is missing.
std::string MissingTools();

// key=value entries ffprobe reports for each stream, by codec_type ("video", "audio"), with frames
// counted by decoding. Anything ffprobe prints on standard error is under "error" / "stderr".
using StreamEntries = std::map<std::string, std::string>;
std::map<std::string, StreamEntries> ProbeStreams(const std::string& file);

// Decodes one stream ("0:v", "0:a") to raw data in `format` (e.g. "-f rawvideo -pix_fmt rgb555le").
CommandResult Decode(const std::string& file, const std::string& stream, const std::string& format);

}  // namespace rpltest
