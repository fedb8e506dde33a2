#include "confinement/confinement.h"

#include <filesystem>

#include "confinement/landlock_ruleset.h"
#include "confinement/playing_places.h"
#include "confinement/shader_cache.h"
#include "confinement/system_call_filter.h"
#include "confinement/test_recordings.h"

namespace confinement {

namespace {

// What Mesa's cache takes: files made, written, cut short, renamed into place and removed to keep it within its size.
constexpr uint64_t kCacheWrites = LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                                  LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_TRUNCATE |
                                  LANDLOCK_ACCESS_FS_REFER | LANDLOCK_ACCESS_FS_REMOVE_FILE |
                                  LANDLOCK_ACCESS_FS_REMOVE_DIR;

void Allow(LandlockRuleset& ruleset, const std::vector<Place>& places) {
    for (const Place& place : places)
        ruleset.Allow(place.path, place.rights);
}

// Set by the first step for the second: the shader cache's folder, or none.
std::filesystem::path shaderCache;

}  // namespace

void GiveUpWriting() {
    shaderCache = PrepareShaderCache();
    std::optional<LandlockRuleset> ruleset = LandlockRuleset::Create(access::kWrite, false);
    if (!ruleset)
        return;
    Allow(*ruleset, DevicePlaces());
    Allow(*ruleset, RecordingPlaces());
    if (!shaderCache.empty())
        ruleset->Allow(shaderCache, kCacheWrites);
    ruleset->Enforce();
}

void ConfineToMovie(const char* moviePath) {
    static bool confined = false;
    if (confined || moviePath == nullptr)
        return;
    confined = true;
    if (std::optional<LandlockRuleset> ruleset = LandlockRuleset::Create(access::kAll, true)) {
        Allow(*ruleset, ReadingPlaces(moviePath));
        Allow(*ruleset, DevicePlaces());
        Allow(*ruleset, RecordingPlaces());
        // Read as shaders are compiled; written only by Mesa's own thread, which the first step alone holds.
        if (!shaderCache.empty())
            ruleset->Allow(shaderCache, access::kRead);
        ruleset->Enforce();
    }
    FilterSystemCalls();
}

}  // namespace confinement
