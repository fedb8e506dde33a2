#include "d3d9/work_ahead.h"

#include <vector>

namespace d3d9 {

namespace {

// Filled as the stand-ins' objects start, before the program does.
std::vector<void (*)()>& Starters() {
    static std::vector<void (*)()> starters;
    return starters;
}

bool asked = false;

}  // namespace

void WhenADeviceIsFirstAskedFor(void (*start)()) { Starters().push_back(start); }

void ADeviceIsAskedFor() {
    if (asked)
        return;
    asked = true;
    for (void (*start)() : Starters())
        start();
}

}  // namespace d3d9
