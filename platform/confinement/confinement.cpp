#include "confinement/confinement.h"

#include <cstdlib>

#include "confinement/landlock_ruleset.h"
#include "confinement/playing_places.h"
#include "confinement/system_call_filter.h"
#include "confinement/test_recordings.h"

namespace confinement {

namespace {

void Allow(LandlockRuleset& ruleset, const std::vector<Place>& places) {
    for (const Place& place : places)
        ruleset.Allow(place.path, place.rights);
}

}  // namespace

void GiveUpWriting() {
    std::optional<LandlockRuleset> ruleset = LandlockRuleset::Create(access::kWrite, false);
    if (!ruleset)
        return;
    Allow(*ruleset, DevicePlaces());
    Allow(*ruleset, RecordingPlaces());
    // A graphics driver's shader cache could only fail to write; Mesa is told not to try.
    if (ruleset->Enforce())
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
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
        ruleset->Enforce();
    }
    FilterSystemCalls();
}

}  // namespace confinement
