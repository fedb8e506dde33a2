// For tests only, not part of the libraries' surface: movies paced on a clock the test moves on itself.
#pragma once

#include "media/movie_clock.h"

// Every movie opened from now on is paced on `time` (which must outlive it) in place of the system's clock; null
// goes back to the system's. Whether the sound still leads is the source's own say (TimeSource::standsForSound).
void PaceMoviesOnClock(const media::TimeSource* time);
