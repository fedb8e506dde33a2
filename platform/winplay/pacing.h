// When a movie's frames fall due: frame n at n / frame rate seconds on the movie's clock, which is the sound
// actually played while there is sound to play and the system clock otherwise.
#pragma once

#include <chrono>

struct Movie;
struct Sound;

struct MovieClock {
    bool running = false;
    std::chrono::steady_clock::time_point start;  // when frame 0 was due
    int syncAdjustMilliseconds = 0;               // pictures held back against the sound by this much
};

// Starts the clock counting from the frame about to be played, and the sound with it.
void StartClock(Movie& movie, Sound* sound);
void StopClock(Movie& movie, Sound* sound);

double FrameSeconds(const Movie& movie);
// Where the movie's clock stands, in seconds.
double ClockSeconds(const Movie& movie, const Sound* sound);
void WaitUntilDue(const Movie& movie, const Sound* sound, double due);

// Reads the movie on until the sound keeps at least the queue the program asked for.
void ReadSoundAhead(Movie& movie, const Sound& sound);
