// The suite's own recordings, which a confined program would otherwise be refused: SDL's disk audio driver
// (SDL_AUDIODRIVER=disk) writing a program's sound into the file SDL_DISKAUDIOFILE names, which the checks, the demo
// and the benchmark read; and in a coverage build, gcov's counts beside the build's objects. Neither is there in
// normal use, where the sound goes to a sound server or card and the build counts nothing: only the environment
// that asks for SDL's disk driver, which no player's user sets, and a coverage build open anything here.
#pragma once

#include <vector>

#include "confinement/playing_places.h"

namespace confinement {

// The places those recordings write. The one file SDL is told to write is made first when missing, so that a rule
// can name it alone: its folder stays closed.
std::vector<Place> RecordingPlaces();

}  // namespace confinement
