#include "confinement/playing_places.h"

#include <cstdlib>
#include <string_view>

#include "confinement/landlock_ruleset.h"
#include "kernel32/program_folders.h"

namespace confinement {

namespace {

using std::filesystem::path;

// The libraries, their data and settings; on systems that keep /usr apart, the folders beside it too; and the
// fonts' cache, without which fontconfig reads every font when a Wayland window's decorations start it.
const char* const kSystemFolders[] = {"/usr", "/etc",   "/opt",   "/bin",    "/sbin",
                                      "/lib", "/lib32", "/lib64", "/libx32", "/var/cache/fontconfig"};
// What Mesa, SDL and ALSA read about the process, the processor and the sound cards.
const char* const kKernelViews[] = {"/proc", "/sys"};
// Graphics processors and sound cards; a vendor's graphics driver keeps its nodes in /dev itself (below).
const char* const kDeviceFolders[] = {"/dev/dri", "/dev/snd"};
constexpr std::string_view kVendorGraphicsNodes = "nvidia";
// Shared memory a sound server offers; what the process would make there itself it makes elsewhere or goes without.
const char* const kReadOnlyDevices[] = {"/dev/zero", "/dev/urandom", "/dev/random", "/dev/shm"};

path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value == '/' ? path(value) : path();
}

path ConfigFolder() {
    const path config = FromEnvironment("XDG_CONFIG_HOME");
    if (!config.empty())
        return config;
    const path home = FromEnvironment("HOME");
    return home.empty() ? home : home / ".config";
}

// The user's own settings of the libraries that open the sound device and, for a message box, a second display
// connection: read as they start, after the movie is chosen.
std::vector<path> UserSettings() {
    std::vector<path> settings;
    const path home = FromEnvironment("HOME");
    const path authority = FromEnvironment("XAUTHORITY");
    if (!authority.empty())
        settings.push_back(authority);
    else if (!home.empty())
        settings.push_back(home / ".Xauthority");
    if (!home.empty())
        settings.push_back(home / ".asoundrc");
    const path config = ConfigFolder();
    if (!config.empty()) {
        for (const char* library : {"alsa", "pulse", "pipewire"})
            settings.push_back(config / library);
    }
    return settings;
}

}  // namespace

std::vector<Place> DevicePlaces() {
    std::vector<Place> places;
    for (const char* folder : kDeviceFolders)
        places.push_back({folder, access::kUseDevice});
    std::error_code unreadable;
    for (std::filesystem::directory_iterator entry("/dev", unreadable), end; !unreadable && entry != end;
         entry.increment(unreadable)) {
        if (entry->path().filename().string().starts_with(kVendorGraphicsNodes))
            places.push_back({entry->path(), access::kUseDevice});
    }
    places.push_back({"/dev/null", LANDLOCK_ACCESS_FS_WRITE_FILE});
    return places;
}

std::vector<Place> ReadingPlaces(const path& movie) {
    std::vector<Place> places;
    for (const char* folder : kSystemFolders)
        places.push_back({folder, access::kRead});
    for (const path& folder : kernel32::ProgramFileFolders())
        places.push_back({folder, access::kRead});
    if (const path runtime = FromEnvironment("XDG_RUNTIME_DIR"); !runtime.empty())
        places.push_back({runtime, access::kRead});
    for (const char* view : kKernelViews)
        places.push_back({view, access::kRead});
    for (const Place& device : DevicePlaces())
        places.push_back({device.path, access::kRead});
    for (const char* device : kReadOnlyDevices)
        places.push_back({device, access::kRead});
    for (const path& setting : UserSettings())
        places.push_back({setting, access::kRead});
    places.push_back({movie, LANDLOCK_ACCESS_FS_READ_FILE});
    return places;
}

}  // namespace confinement
