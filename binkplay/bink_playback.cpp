#include "binkplay/bink_playback.h"

void RunBinkPlayback() {}
