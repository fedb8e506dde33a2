// WINPLAY.DLL, the player library, as the RPL program binds it at run time and as every build of the library
// exports it: plays one RPL movie on an exclusive DirectDraw display, with its sound. Every entry uses the C
// calling convention. Results: 0 is success, nonzero a failure. Movie, video and sound handles are 32-bit values
// the library writes through the address it is given and takes back by value; 0 is never a valid handle.
#pragma once

#include <cstdint>

#include <windows.h>
#include <ddraw.h>

// The C calling convention, as the platform names it.
#define PLAYERAPI WINAPIV

using PlayerHandle = uint32_t;

extern "C" {

// Hands over the display: an IDirectDraw2 already in exclusive full-screen mode. Borrowed, not released.
int32_t PLAYERAPI Player_PassInDirectDrawObject(LPDIRECTDRAW2 directDraw);

// Opens the movie at `path`. reserved1, reserved2: 0. probeBytes: how much of the file may be read to
// identify it and its streams (0x200000 = 2 MiB; 0: the library's default). Nonzero when it cannot be opened,
// has no picture, or claims pictures wider or taller than 4096, a frame rate outside 0.1 to 240 a second or
// more frames than the file has bytes. A sound track outside 4 to 192 kHz, or neither mono nor stereo, is
// left out: the movie reports no sound and plays silent.
int32_t PLAYERAPI Player_InitMovie(PlayerHandle* movie, int32_t reserved1, int32_t reserved2, const char* path,
                                   int32_t probeBytes);

// The video coding: 124 (Escape 124), 130 (Escape 130), 0 for any other.
int32_t PLAYERAPI Movie_GetFormat(PlayerHandle movie);

// Picture size in pixels.
int32_t PLAYERAPI Movie_GetXSize(PlayerHandle movie);
int32_t PLAYERAPI Movie_GetYSize(PlayerHandle movie);

// Prepares drawing the movie's pictures (width x height, the movie's size) into the play rectangle
// left, top, right, bottom of the display. With scaleToFill 1 the picture is scaled by the one factor that
// makes it cover the rectangle (shape kept), else shown at 1:1. x, y: where the picture's top-left corner
// sits relative to the rectangle's, in movie pixels (so scaled along); what falls outside the rectangle is
// cut off. y = 240 - height therefore puts the bottom of a taller 320-wide picture on the rectangle's bottom
// edge. interlaced nonzero draws every other display row and leaves the rows between black.
// maxSkippedFrames: how many frames in a row may go undrawn while playback is behind its clock; the movie's first
// and last frames are always drawn.
int32_t PLAYERAPI Player_InitVideo(PlayerHandle* video, PlayerHandle movie, int32_t width, int32_t height, int32_t x,
                                   int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   int32_t interlaced, int32_t scaleToFill, int32_t maxSkippedFrames);

// Makes the video's surfaces on the display handed over. window: the display's owner (kept, unused).
// pageFlipping 1: a primary surface with one back buffer, each frame drawn behind and flipped in; 0: drawn
// straight into the visible surface. displayBits 16 or 32 sets a 640 x 480 mode of that depth first; 0
// keeps the display's mode.
int32_t PLAYERAPI Player_InitPlaybackMode(HWND window, PlayerHandle video, int32_t pageFlipping, int32_t displayBits);

// Paints `area` of the display black, on every surface of the video made last.
void PLAYERAPI Player_BlankScreen(RECT area);

// Opens the sound output. window: the owner of the sound device (kept, unused). Nonzero when no sound
// device can be opened; movies then play silent, on the system clock.
int32_t PLAYERAPI Player_InitSoundSystem(HWND window);

// Prepares playing the movie's sound track. deviceBufferBytes: the most the device's buffer may hold (0x4000:
// 16 KiB), rounded down to a power of two of sample frames; it holds no more than 30 ms of sound whatever is
// asked, so that the sound stops at once when the movie does. expansion and playedAsStored describe the stored sound:
// (4, 0) 4-bit ADPCM that expands four times when decoded, (1, 1) PCM played as stored. queueFrames: the
// least sound, in sample frames, kept queued for the device; the movie is read ahead when less is left.
// channels, rate, precision: what the movie reports (see below). All of these must fit the movie's track, or
// Player_InitMoviePlayback fails. attenuation: volume reduction in hundredths of a decibel (0: full volume).
// A movie without sound (precision 0) gets a silent handle.
int32_t PLAYERAPI Player_InitSound(PlayerHandle* sound, int32_t deviceBufferBytes, int32_t expansion,
                                   int32_t playedAsStored, int32_t queueFrames, int32_t channels, int32_t rate,
                                   int32_t precision, int32_t attenuation);

// Sound precision: bits per stored sample, 4 for 4-bit ADPCM, 8 or 16 for PCM, 0 when the movie is silent.
int32_t PLAYERAPI Movie_GetSoundPrecision(PlayerHandle movie);
// Channels (1 or 2) and sample frames per second of the sound track; 0 when silent.
int32_t PLAYERAPI Movie_GetSoundChannels(PlayerHandle movie);
int32_t PLAYERAPI Movie_GetSoundRate(PlayerHandle movie);

// Holds the pictures back by `adjust` milliseconds against the sound clock, for the device's output delay.
int32_t PLAYERAPI Movie_SetSyncAdjust(PlayerHandle movie, PlayerHandle sound, int32_t adjust);

// Joins the movie to its video and sound (0: silent) for playback, and queues the first sound. Nonzero for an
// unknown movie or video, or a sound that does not fit the movie's track.
int32_t PLAYERAPI Player_InitMoviePlayback(PlayerHandle movie, PlayerHandle video, PlayerHandle sound);

// Starts the movie's clock, and its sound; frame n is due n / frame rate seconds later. The clock is the sound
// actually played while there is sound, the system clock otherwise.
void PLAYERAPI Player_StartTimer(PlayerHandle movie);
// Stops the clock and the sound.
void PLAYERAPI Player_StopTimer(PlayerHandle movie);

// The number of frames played so far (so the 0-based number of the next one), and the movie's frame count. The
// last frame, drawn while waiting, counts as played once its time on the screen is over.
int32_t PLAYERAPI Movie_GetCurrentFrame(PlayerHandle movie);
int32_t PLAYERAPI Movie_GetTotalFrames(PlayerHandle movie);

// Decodes the next frame, queues the sound read on the way, waits until the frame is due (unless noWait),
// draws it into playRect (null: the rectangle given to Player_InitVideo; unless noDraw) and shows it.
// One call waits at most 0.02 s: a frame not due by then is kept, and the call returns 0 with the current
// frame unchanged, so that the caller can look at its keyboard and call again. reserved1, reserved2: 0.
// Nonzero on a decode error or when no frame is left.
int32_t PLAYERAPI Player_PlayFrame(PlayerHandle movie, PlayerHandle video, PlayerHandle sound, int32_t noWait,
                                   RECT* playRect, int32_t noDraw, int32_t reserved1, int32_t reserved2);

// Free what the handle holds and set it to 0; an unknown or 0 handle is left alone.
void PLAYERAPI Player_ShutDownSound(PlayerHandle* sound);
void PLAYERAPI Player_ShutDownVideo(PlayerHandle* video);
void PLAYERAPI Player_ShutDownMovie(PlayerHandle* movie);

// Closes the sound output; calling it again does nothing.
void PLAYERAPI Player_ShutDownSoundSystem();
}
