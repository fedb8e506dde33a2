// Whether a mode's picture is black only: blanking a screen that already shows black presents nothing new, and
// drawing it at full size again would hold up the first picture (each blanking of the surfaces flips twice).
#pragma once

#include "ddraw/mode_picture.h"

namespace ddraw {

// Every byte of every row is zero; the padding past a row's pixels does not count.
bool IsBlackPicture(const ModePicture& picture);

}  // namespace ddraw
