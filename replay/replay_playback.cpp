#include "replay/replay_playback.h"

void RunReplayPlayback() {}
