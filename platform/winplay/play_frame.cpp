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
    if (sound != nullptr && sound->output != nullptr)
        ReadSoundAhead(movie, *sound);
    if (!movie.pictureWaiting) {
        if (!DecodeNextPicture(movie))
            return DecodeError;
        movie.pictureWaiting = true;
    }

    const double frameSeconds = FrameSeconds(movie);
    const double due = movie.currentFrame * frameSeconds;
    if (wait && !WaitUntilDue(movie, sound, due))
        return Done;  // not due yet: the caller looks at its keyboard and calls again for the same frame
    movie.pictureWaiting = false;
    ++movie.currentFrame;
    if (video == nullptr)
        return Done;

    const int frame = movie.currentFrame - 1;
    const bool behind = ClockSeconds(movie, sound) > due + frameSeconds;
    if (behind && GoesUndrawn(frame, movie.totalFrames, video->skippedInARow, video->maxSkippedFrames)) {
        ++video->skippedInARow;
        return Done;
    }
    video->skippedInARow = 0;
    return DrawPicture(*video, *movie.picture, playRect != nullptr ? *playRect : video->area) ? Done : DrawError;
}

}  // namespace winplay
