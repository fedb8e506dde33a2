#include "rpl_ffmpeg.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace rpltest {

namespace {

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

CommandResult RunCommand(const std::string& command) {
    static int serial = 0;
    const std::filesystem::path errPath = std::filesystem::temp_directory_path() /
                                          ("rpl_test_stderr_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    CommandResult result;
    FILE* pipe = popen((command + " 2>" + Quoted(errPath.string())).c_str(), "r");
    if (!pipe) return result;
    uint8_t buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.insert(result.out.end(), buffer, buffer + got);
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
    for (const char* path : {FFMPEG_PATH, FFPROBE_PATH}) {
        if (std::string(path).empty() || std::string(path).ends_with("NOTFOUND") || access(path, X_OK) != 0) {
            missing += std::string(missing.empty() ? "" : ", ") + "'" + path + "'";
        }
    }
    return missing.empty() ? "" : "ffmpeg/ffprobe not usable (" + missing + "); install the Debian package ffmpeg";
}

std::map<std::string, StreamEntries> ProbeStreams(const std::string& file) {
    const CommandResult probe =
        RunCommand(std::string(FFPROBE_PATH) + " -v error -count_frames -show_streams " + Quoted(file));
    std::map<std::string, StreamEntries> streams;
    StreamEntries current;
    std::istringstream lines(std::string(probe.out.begin(), probe.out.end()));
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (line == "[/STREAM]") {
            streams[current["codec_type"]] = current;
            current.clear();
        } else if (equals != std::string::npos) {
            current[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    if (!probe.err.empty() || probe.exitCode != 0) streams["error"]["stderr"] = probe.err;
    return streams;
}

CommandResult Decode(const std::string& file, const std::string& stream, const std::string& format) {
    return RunCommand(std::string(FFMPEG_PATH) + " -nostdin -v error -i " + Quoted(file) + " -map " + stream + " " +
                      format + " -");
}

}  // namespace rpltest
