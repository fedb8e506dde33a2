// DirectDraw as the replay path uses it: the platform's SDK on Windows, our own declarations elsewhere.
#pragma once

#ifdef _WIN32
#include <ddraw.h>
#else
#include "ddraw/ddraw.h"
#endif
