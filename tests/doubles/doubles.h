// Every double at once, for the tests.
#pragma once

#include "binkw32_double.h"
#include "comdlg32_double.h"
#include "d3d9_double.h"
#include "d3dx9_double.h"
#include "ddraw_double.h"
#include "journal.h"
#include "kernel32_double.h"
#include "test_variant.h"
#include "user32_double.h"
#include "winplay_double.h"

namespace doubles {

// Puts every double back to its unscripted start and empties the journal.
void ResetAllDoubles();

}  // namespace doubles
