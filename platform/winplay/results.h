// What the library's entries return: 0 for success, else why the call failed.
#pragma once

#include <cstdint>

namespace winplay {

enum Result : int32_t {
    Done = 0,
    UnknownHandle = 1,
    CannotOpen = 2,
    NoDisplay = 3,
    NoSoundDevice = 4,
    SoundMismatch = 5,
    NoFrameLeft = 6,
    DecodeError = 7,
    DrawError = 8,
};

}  // namespace winplay
