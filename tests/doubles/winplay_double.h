// A scripted fake of the player library WINPLAY.DLL: its 24 entries, registered with the kernel double so
// that LoadLibraryA and GetProcAddress find them. Each call is journaled with its arguments; handle
// addresses are journaled by name ("&movie") when they are the ones the library wrote through.
#pragma once

#include <functional>
#include <string>

#include "replay/replay_entry_points.h"

namespace doubles {

struct WinplayDouble {
    // Script.
    int32_t width = 320;
    int32_t height = 240;
    int32_t totalFrames = 3;
    int32_t precision = 16;
    int32_t channels = 1;
    int32_t rate = 22050;
    int32_t setUpResult = 0;  // what every set-up entry but Player_InitMoviePlayback returns
    int32_t initMoviePlaybackResult = 0;
    std::function<int32_t(int32_t frame)> playFrameResult;  // by 0-based frame played; 0 when unset

    // What happened.
    int32_t currentFrame = 0;  // advanced by each Player_PlayFrame
};

extern WinplayDouble winplay;

void ResetWinplay();

// Registers the 24 entries as the exports of "WINPLAY.DLL".
void InstallFakePlayerLibrary();

// The handles the fake writes.
constexpr PlayerHandle FakeMovieHandle = 0x11;
constexpr PlayerHandle FakeVideoHandle = 0x22;
constexpr PlayerHandle FakeSoundHandle = 0x33;

// A rectangle journaled by value as {left, top, right, bottom}.
struct Rect {
    RECT rect;
};
std::string FormatArg(Rect r);

// A handle address journaled by what it was written as: "&movie", "&video", "&sound", else "other".
struct HandleAddress {
    const PlayerHandle* address;
};
std::string FormatArg(HandleAddress h);

}  // namespace doubles
