// For tests only, not part of the library's surface: movies paced on a clock the test advances itself.
#pragma once

// Every movie's clock reads `seconds` (any fixed origin) in place of the system's monotonic clock and the sound's
// position; null goes back to them. Set it before opening a movie.
void PaceBinkMoviesOnClock(double (*seconds)());
