// <ddraw.h> off Windows: the DirectDraw declarations of our own stand-in.
#pragma once

#include "ddraw/ddraw_api.h"
