#include "ffmpeg_tools.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace ffmpegtools {

namespace {

const std::string kFfmpeg = FFMPEG_PATH;
const std::string kFfprobe = FFPROBE_PATH;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

CommandResult RunCommand(const std::string& command) {
    static int serial = 0;
    const std::filesystem::path errPath =
        std::filesystem::temp_directory_path() /
        ("ffmpeg_tools_stderr_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    CommandResult result;
    FILE* pipe = popen((command + " 2>" + Quoted(errPath.string())).c_str(), "r");
    if (!pipe)
        return result;
    uint8_t buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.insert(result.out.end(), buffer, buffer + got);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errFile(errPath);
    std::stringstream err;
    err << errFile.rdbuf();
    result.err = err.str();
    std::filesystem::remove(errPath);
    return result;
}

std::string MissingTools() {
    std::string missing;
    for (const std::string& path : {kFfmpeg, kFfprobe}) {
        if (path.empty() || access(path.c_str(), X_OK) != 0)
            missing += std::string(missing.empty() ? "" : ", ") + "'" + path + "'";
    }
    return missing.empty() ? "" : "ffmpeg/ffprobe not usable (" + missing + "); install the Debian package ffmpeg";
}

Probe ProbeStreams(const std::string& file) {
    const CommandResult run = RunCommand(Quoted(kFfprobe) + " -v error -count_frames -show_streams " + Quoted(file));
    Probe probe{run.exitCode, run.err, {}};
    StreamEntries current;
    std::istringstream lines(std::string(run.out.begin(), run.out.end()));
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (line == "[/STREAM]") {
            probe.streams.push_back(std::move(current));
            current.clear();
        } else if (equals != std::string::npos) {
            current[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return probe;
}

CommandResult Decode(const std::string& file, const std::string& stream, const std::string& format) {
    return RunCommand(Quoted(kFfmpeg) + " -nostdin -v error -i " + Quoted(file) + " -map " + stream + " " + format +
                      " -");
}

}  // namespace ffmpegtools
