// For tests only, not part of the libraries' surface: movies paced on a clock the test moves on itself.
#pragma once

// Every movie's clock reads `seconds` (any fixed origin) in place of the system's monotonic clock and the sound's
// position, and a library that waits calls `sleep`, which is to move that clock on; nulls go back to the
// system's. Set it before opening a movie.
void PaceMoviesOnClock(double (*seconds)(), void (*sleep)(double seconds));
