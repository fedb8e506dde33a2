// The Bink path's playback entry and the two steps of its loop.
#pragma once

#include "binkplay/frame_textures.h"

// Plays the chosen movie full screen until it ends, Escape is pressed or the window is closed.
void RunBinkPlayback();

// Decodes the next due frame straight into the set's textures, decoding on over frames the decoder skips.
void DecodeFrame(FrameTextureSet& set);

// Presents the newest frame; once the movie is over presents an empty frame, closes the movie, releases the
// Direct3D object and the device and asks to quit.
void RenderFrame();
