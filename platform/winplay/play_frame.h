// One frame of a movie played: decoded, waited for until it falls due, then drawn and shown, or passed over while
// playback is behind.
#pragma once

#include <cstdint>

#include "ddraw/ddraw_api.h"

namespace winplay {

struct Movie;
struct Video;
struct Sound;

// Plays the movie's next frame, whose clock runs: decodes it (unless one decoded earlier is still waiting), reads
// the sound on ahead, and unless `wait` is false waits until the frame falls due. A frame not due within
// kLongestWait stays the next one and Done is returned. A due frame counts as played and is drawn into `playRect`
// (null: the video's own rectangle) of the video's surfaces, unless `video` is null or playback is behind its clock
// by more than a frame and GoesUndrawn says so. The last frame drawn while waiting counts as played once its time
// is over, waited for by the calls after it as a frame not yet due is. A Result.
int32_t PlayNextFrame(Movie& movie, Video* video, const Sound* sound, bool wait, const RECT* playRect);

// Whether frame `frame` (0-based) of a movie of `totalFrames`, due while playback is behind, goes undrawn: never the
// first or the last, which a viewer would miss most, and not when the video has already passed over as many in a row
// as it may.
bool GoesUndrawn(int frame, int totalFrames, int skippedInARow, int maxSkippedFrames);

}  // namespace winplay
