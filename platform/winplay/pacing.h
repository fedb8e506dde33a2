// When a movie's frames fall due: frame n at n / frame rate seconds on the movie's clock (media/movie_clock.h),
// which the sound leads while there is sound to play.
#pragma once

namespace winplay {

struct Movie;
struct Sound;

// The longest one call waits for a frame, so that the caller sees its keyboard between calls: Escape is seen
// within this much of going down, however far off the next frame is. The wait is a sleep either way, in steps of
// a few milliseconds, so a shorter bound costs no more.
constexpr double kLongestWait = 0.02;

// Starts the clock counting from the frame about to be played, and the sound with it.
void StartClock(Movie& movie, Sound* sound);
void StopClock(Movie& movie, Sound* sound);

double FrameSeconds(const Movie& movie);
// Where the movie's clock stands, in seconds.
double ClockSeconds(Movie& movie, const Sound* sound);
// Waits until `due` on the movie's clock, but for at most kLongestWait; whether it is due.
bool WaitUntilDue(Movie& movie, const Sound* sound, double due);

// Reads the movie on until the sound keeps at least the queue the program asked for.
void ReadSoundAhead(Movie& movie, const Sound& sound);

}  // namespace winplay
