// Mesa's shader cache, in a folder of the programs' own: it keeps what a software renderer compiled (the BIK
// program's shaders, some 50 ms of its start) from one run to the next. Mesa writes it from a thread of its own that
// starts with the display, before the movie is chosen; the threads that read or decode the movie, which come after,
// may only read it. The folder is the programs' alone, so that what one run leaves there is used by no other
// program than theirs, and only once they are confined.
#pragma once

#include <filesystem>

namespace confinement {

// The folder ($XDG_CACHE_HOME/flickwright, or ~/.cache/flickwright), made where missing, with Mesa pointed at it;
// empty, and Mesa told not to cache, where it cannot be made. Empty too where the user turned Mesa's cache off.
std::filesystem::path PrepareShaderCache();

}  // namespace confinement
