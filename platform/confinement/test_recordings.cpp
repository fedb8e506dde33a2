#include "confinement/test_recordings.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "confinement/landlock_ruleset.h"

namespace confinement {

namespace {

constexpr uint64_t kRewrite =
    LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_TRUNCATE;

// SDL takes one driver's name or a list of them, in any case.
bool AsksForSdlDiskAudio() {
    const char* drivers = std::getenv("SDL_AUDIODRIVER");
    if (drivers == nullptr)
        return false;
    std::string_view rest = drivers;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string name(rest.substr(0, comma));
        if (strcasecmp(name.c_str(), "disk") == 0)
            return true;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

}  // namespace

std::vector<Place> RecordingPlaces() {
    std::vector<Place> places;
    const char* soundFile = std::getenv("SDL_DISKAUDIOFILE");
    if (AsksForSdlDiskAudio() && soundFile != nullptr && *soundFile != '\0') {
        // As SDL's own fopen would make it.
        const int made = open(soundFile, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (made >= 0)
            close(made);
        places.push_back({soundFile, kRewrite});
    }
#ifdef FLICKWRIGHT_COVERAGE_FOLDER
    places.push_back({FLICKWRIGHT_COVERAGE_FOLDER, kRewrite | LANDLOCK_ACCESS_FS_READ_DIR |
                                                       LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_DIR});
#endif
    return places;
}

}  // namespace confinement
