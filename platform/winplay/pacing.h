// When a movie's frames fall due: frame n at n / frame rate seconds on the movie's clock, which is the sound
// actually played while there is sound to play and the system clock otherwise.
#pragma once

struct Movie;
struct Sound;

// The longest one call waits for a frame, so that the caller sees its keyboard between calls.
constexpr double kLongestWait = 0.1;

struct MovieClock {
    bool running = false;
    double start = 0;                // when frame 0 was due, in seconds on the system's monotonic clock
    int syncAdjustMilliseconds = 0;  // pictures held back against the sound by this much
    // The sound's position when last seen to move, and when that was on the system's clock: a device whose
    // position stands still is stalled, and the pictures then go on without it.
    mutable double soundSeen = -1;
    mutable double soundMovedAt = 0;
    mutable double lastReading = 0;  // the clock never goes back
};

// Starts the clock counting from the frame about to be played, and the sound with it.
void StartClock(Movie& movie, Sound* sound);
void StopClock(Movie& movie, Sound* sound);

double FrameSeconds(const Movie& movie);
// Where the movie's clock stands, in seconds.
double ClockSeconds(const Movie& movie, const Sound* sound);
// Waits until `due` on the movie's clock, but for at most kLongestWait; whether it is due.
bool WaitUntilDue(const Movie& movie, const Sound* sound, double due);

// Reads the movie on until the sound keeps at least the queue the program asked for.
void ReadSoundAhead(Movie& movie, const Sound& sound);
