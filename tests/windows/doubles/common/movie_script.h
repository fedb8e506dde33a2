// The "movie" a Windows test double plays: a small text file the test writes, one setting a line.
//
//   size 320 240        picture width and height in pixels
//   frames 30           frame count
//   rate 10             frames per second
//   alpha 1             (Bink) the movie has an alpha plane
//   frame 81 90 240 255 the values of the next frame: Y Cr Cb [A] (Bink) or R G B (WINPLAY); frames past the
//                       last listed repeat it
//   skip 3              (Bink) the decoder asks once to skip the frame after frame 3
//   sound 4 2 22050     (WINPLAY) sound precision, channels, rate; none means a silent movie
//   refuse              the library will not open it
//
// Blank lines and lines starting with # are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testdoubles {

struct ScriptedSound {
    int32_t precision = 0;
    int32_t channels = 0;
    int32_t rate = 0;
};

struct MovieScript {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t frames = 0;
    uint32_t rate = 0;
    bool alpha = false;
    bool refuse = false;
    std::set<uint32_t> skipsAfter;
    ScriptedSound sound;
    std::vector<std::vector<int>> frameValues;

    // The values of 1-based frame `number`; empty when the script lists none.
    const std::vector<int>& ValuesOf(uint32_t number) const;
};

// The script at `path`; nothing when the file cannot be read or a line is not understood, with the reason in
// `problem`. A script that reads but lacks a size, a frame count or a rate is also nothing.
std::optional<MovieScript> ReadMovieScript(const std::string& path, std::string& problem);

}  // namespace testdoubles
