// Runs the ffprobe and ffmpeg programs found at configure time on a BIK file, for the BIK writer's cross-checks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace biktest {

struct ToolRun {
    int exitCode = -1;
    std::vector<uint8_t> output;
    std::string errors;
};

// Empty when both programs were found at configure time; otherwise which one is missing.
std::string MissingTools();

// key=value pairs ffprobe reports for each stream, in stream order; frames are counted by decoding.
std::vector<std::map<std::string, std::string>> ProbeStreams(const std::string& file);

// `ffmpeg -v error` decoding the video to raw `pixelFormat` frames.
ToolRun DecodeVideo(const std::string& file, const std::string& pixelFormat);

// `ffmpeg -v error` decoding the sound to raw 32-bit float samples.
ToolRun DecodeAudio(const std::string& file);

}  // namespace biktest
