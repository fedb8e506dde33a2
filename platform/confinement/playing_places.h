// Where a program still goes once it has given up the rest, and with which Landlock rights: the devices every thread
// may still use, and the places it reads while it plays a movie.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace confinement {

struct Place {
    std::filesystem::path path;
    uint64_t rights;
};

// What any thread may still open for writing: the display's and the sound's devices, and the null device.
std::vector<Place> DevicePlaces();
// What playing reads: the system's folders, the program's own folder and its libraries, the session's runtime
// folder, the kernel's views of the process and the machine, the devices, the user's settings for the display and
// sound libraries, and the movie.
std::vector<Place> ReadingPlaces(const std::filesystem::path& movie);

}  // namespace confinement
