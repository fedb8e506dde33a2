// What the player library reports of a movie: its video coding, picture size, frame count and rate, and its
// sound track's precision, channels and rate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace winplay {

struct Movie;
struct Sound;

// Null when the file cannot be opened, has no picture, or claims what media/movie_bounds.h refuses. probeBytes:
// how much may be read to identify it.
std::unique_ptr<Movie> OpenMovie(const std::string& path, int probeBytes);

int32_t VideoFormat(const Movie& movie);  // 124 (Escape 124), 130 (Escape 130), 0 for any other coding
int32_t PictureWidth(const Movie& movie);
int32_t PictureHeight(const Movie& movie);
int32_t TotalFrames(const Movie& movie);
int32_t SoundPrecision(const Movie& movie);  // bits per stored sample; 0 without sound
int32_t SoundChannels(const Movie& movie);
int32_t SoundRate(const Movie& movie);

// Whether the program's description of the sound fits the movie's own track.
bool SoundFits(const Sound& sound, const Movie& movie);

}  // namespace winplay
