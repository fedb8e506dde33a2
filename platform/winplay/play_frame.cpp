#include "winplay/play_frame.h"

#include "winplay/handles.h"
#include "winplay/pacing.h"
#include "winplay/results.h"
#include "winplay/surfaces.h"

namespace winplay {

namespace {

bool DecodeNextPicture(Movie& movie) {
    return movie.file->DecodePicture(*movie.picture) == media::PictureResult::Decoded;
}

}  // namespace

bool GoesUndrawn(int frame, int totalFrames, int skippedInARow, int maxSkippedFrames) {
    return frame > 0 && frame < totalFrames - 1 && skippedInARow < maxSkippedFrames;
}

int32_t PlayNextFrame(Movie& movie, Video* video, const Sound* sound, bool wait, const RECT* playRect) {
    const double frameSeconds = FrameSeconds(movie);
    if (movie.lastFrameShowing) {
        if (wait && !WaitUntilDue(movie, sound, movie.totalFrames * frameSeconds))
            return Done;
        movie.lastFrameShowing = false;
        ++movie.currentFrame;
        return Done;
    }
    if (sound != nullptr && sound->output != nullptr)
        ReadSoundAhead(movie, *sound);
    if (!movie.pictureWaiting) {
        if (!DecodeNextPicture(movie))
            return DecodeError;
        movie.pictureWaiting = true;
    }

    const double due = movie.currentFrame * frameSeconds;
    if (wait && !WaitUntilDue(movie, sound, due))
        return Done;  // not due yet: the caller looks at its keyboard and calls again for the same frame
    movie.pictureWaiting = false;
    const int frame = movie.currentFrame;
    if (video == nullptr) {
        ++movie.currentFrame;
        return Done;
    }

    const bool behind = ClockSeconds(movie, sound) > due + frameSeconds;
    if (behind && GoesUndrawn(frame, movie.totalFrames, video->skippedInARow, video->maxSkippedFrames)) {
        ++video->skippedInARow;
        ++movie.currentFrame;
        return Done;
    }
    video->skippedInARow = 0;
    if (!DrawPicture(*video, *movie.picture, playRect != nullptr ? *playRect : video->area)) {
        ++movie.currentFrame;
        return DrawError;
    }
    // The last frame stays up for its time, as every other stays until the next replaces it: a caller that stops
    // once every frame is played would otherwise take it down the moment it showed.
    if (wait && frame == movie.totalFrames - 1)
        movie.lastFrameShowing = true;
    else
        ++movie.currentFrame;
    return Done;
}

}  // namespace winplay
