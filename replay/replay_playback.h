// The RPL path's playback entry.
#pragma once

// Plays the chosen movie through the player library on an exclusive full-screen display.
void RunReplayPlayback();
