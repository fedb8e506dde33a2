// SDL's audio subsystem as the media layer uses it. A closing device plays out what it holds and then waits two
// buffers' time before SDL lets go of it; closes therefore happen on a thread of their own, in order, and whoever
// closes a device or stops the audio goes on at once (the sound itself stops at once: the device is paused and
// emptied first). Starting, stopping, opening and closing are kept in order under one lock, as SDL's audio
// functions are not safe from two threads at once.
#pragma once

#include <cstdint>

struct SDL_AudioSpec;

namespace media {

// SDL_InitSubSystem(SDL_INIT_AUDIO), once any close still under way is done; false when there is no audio.
bool StartAudio();
// The matching SDL_QuitSubSystem, after the closes before it.
void StopAudio();

// Opens a device on a started audio subsystem, paused; 0 when none opens. As SDL_OpenAudioDevice.
uint32_t OpenAudioDevice(const SDL_AudioSpec& wanted, SDL_AudioSpec& obtained, int allowedChanges);
// Silences the device at once and closes it behind the caller's back.
void CloseAudioDevice(uint32_t device);

// Waits until every close and stop asked for so far is done: for tests that read what a device wrote.
void AwaitAudioClosed();

}  // namespace media
