// A video's surfaces on the display handed over: made in the mode asked for, locked to draw a picture or clear
// an area, and shown by a flip when they page-flip.
#pragma once

#include "ddraw/ddraw_api.h"

struct AVFrame;

namespace winplay {

struct Video;

// The primary surface, and its back buffer with pageFlipping; in a 640 x 480 mode of displayBits first unless 0.
bool MakeSurfaces(IDirectDraw2& display, Video& video, bool pageFlipping, int displayBits);

// Draws the picture into `area` of the surface behind and shows it; false when it could not be drawn.
bool DrawPicture(Video& video, const AVFrame& picture, const RECT& area);

// Paints `area` black on every surface of the chain, so that no flip brings old pixels back.
void BlankSurfaces(Video& video, const RECT& area);

}  // namespace winplay
