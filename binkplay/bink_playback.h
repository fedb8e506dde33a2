// The Bink path's playback entry.
#pragma once

// Plays the chosen movie full screen until it ends, Escape is pressed or the window is closed.
void RunBinkPlayback();
