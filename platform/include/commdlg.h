// <commdlg.h> off Windows: the common open-file dialog of our own stand-in.
#pragma once

#include "comdlg32/comdlg32.h"
