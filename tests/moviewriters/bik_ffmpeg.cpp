#include "bik_ffmpeg.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace biktest {

namespace {

const std::string kFfmpeg = BIKTEST_FFMPEG;
const std::string kFfprobe = BIKTEST_FFPROBE;

bool Usable(const std::string& path) { return !path.empty() && std::filesystem::exists(path); }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ToolRun Run(const std::string& commandLine) {
    static int serial = 0;
    const auto base = std::filesystem::temp_directory_path() /
                      ("bik_tool_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    const auto outPath = base.string() + ".out";
    const auto errPath = base.string() + ".err";
    ToolRun run;
    const int status = std::system((commandLine + " >" + Quoted(outPath) + " 2>" + Quoted(errPath)).c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadAll(outPath);
    const std::vector<uint8_t> errors = ReadAll(errPath);
    run.errors.assign(errors.begin(), errors.end());
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

}  // namespace

std::string MissingTools() {
    std::string missing;
    if (!Usable(kFfmpeg))
        missing += "ffmpeg ";
    if (!Usable(kFfprobe))
        missing += "ffprobe ";
    return missing;
}

std::vector<std::map<std::string, std::string>> ProbeStreams(const std::string& file) {
    const ToolRun run = Run(Quoted(kFfprobe) + " -v error -count_frames -show_entries " +
                            "stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_read_frames,sample_rate,channels" +
                            " -of compact=p=0 " + Quoted(file));
    std::vector<std::map<std::string, std::string>> streams;
    std::istringstream lines(std::string(run.output.begin(), run.output.end()));
    for (std::string line; std::getline(lines, line);) {
        std::map<std::string, std::string> stream;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '|');) {
            const size_t eq = field.find('=');
            if (eq != std::string::npos)
                stream[field.substr(0, eq)] = field.substr(eq + 1);
        }
        streams.push_back(std::move(stream));
    }
    return streams;
}

ToolRun DecodeVideo(const std::string& file, const std::string& pixelFormat) {
    return Run(Quoted(kFfmpeg) + " -nostdin -v error -i " + Quoted(file) + " -map 0:v -f rawvideo -pix_fmt " +
               pixelFormat + " -");
}

ToolRun DecodeAudio(const std::string& file) {
    return Run(Quoted(kFfmpeg) + " -nostdin -v error -i " + Quoted(file) + " -map 0:a -f f32le -");
}

}  // namespace biktest
