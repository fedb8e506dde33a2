// For tests only, not part of the library's surface: movies paced on a clock the test advances itself. The
// library's module does not export it; a test links the library's objects instead.
#pragma once

// Every movie's clock reads `seconds` (any fixed origin) in place of the system's monotonic clock and the sound's
// position, and waits by calling `sleep`, which is to move that clock on; nulls go back to the system's.
void PacePlayerMoviesOnClock(double (*seconds)(), void (*sleep)(double seconds));
