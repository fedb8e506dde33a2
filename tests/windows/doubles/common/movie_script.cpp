#include "movie_script.h"

#include <fstream>
#include <sstream>

namespace testdoubles {

const std::vector<int>& MovieScript::ValuesOf(uint32_t number) const {
    static const std::vector<int> none;
    if (frameValues.empty())
        return none;
    const size_t index = number == 0 ? 0 : number - 1;
    return frameValues[index < frameValues.size() ? index : frameValues.size() - 1];
}

namespace {

bool ReadSetting(const std::string& key, std::istringstream& values, MovieScript& script) {
    if (key == "size")
        return static_cast<bool>(values >> script.width >> script.height);
    if (key == "frames")
        return static_cast<bool>(values >> script.frames);
    if (key == "rate")
        return static_cast<bool>(values >> script.rate);
    if (key == "alpha") {
        int alpha = 0;
        values >> alpha;
        script.alpha = alpha != 0;
        return static_cast<bool>(values);
    }
    if (key == "refuse") {
        script.refuse = true;
        return true;
    }
    if (key == "skip") {
        uint32_t after = 0;
        values >> after;
        script.skipsAfter.insert(after);
        return static_cast<bool>(values);
    }
    if (key == "sound")
        return static_cast<bool>(values >> script.sound.precision >> script.sound.channels >> script.sound.rate);
    if (key == "frame") {
        std::vector<int> frame;
        for (int value; values >> value;)
            frame.push_back(value);
        script.frameValues.push_back(frame);
        return !frame.empty();
    }
    return false;
}

}  // namespace

std::optional<MovieScript> ReadMovieScript(const std::string& path, std::string& problem) {
    std::ifstream file(path);
    if (!file) {
        problem = "cannot read " + path;
        return std::nullopt;
    }
    MovieScript script;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream values(line);
        std::string key;
        if (!(values >> key) || key[0] == '#')
            continue;
        if (!ReadSetting(key, values, script)) {
            problem = "line " + std::to_string(number) + " not understood: " + line;
            return std::nullopt;
        }
    }
    if (script.width == 0 || script.height == 0 || script.frames == 0 || script.rate == 0) {
        problem = "size, frames and rate are needed";
        return std::nullopt;
    }
    return script;
}

}  // namespace testdoubles
