#include "confinement/shader_cache.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace confinement {

namespace {

using std::filesystem::path;

bool TurnedOff() {
    const char* disabled = std::getenv("MESA_SHADER_CACHE_DISABLE");
    return disabled != nullptr && (std::string_view(disabled) == "true" || std::string_view(disabled) == "1");
}

path CacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && *cache == '/')
        return path(cache) / "flickwright";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/')
        return path(home) / ".cache" / "flickwright";
    return {};
}

}  // namespace

path PrepareShaderCache() {
    if (TurnedOff())
        return {};
    const path folder = CacheFolder();
    std::error_code failed;
    if (!folder.empty())
        std::filesystem::create_directories(folder, failed);
    if (folder.empty() || failed || !std::filesystem::is_directory(folder, failed)) {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        return {};
    }
    setenv("MESA_SHADER_CACHE_DIR", folder.c_str(), 1);
    return folder;
}

}  // namespace confinement
