// <d3d9.h> off Windows: the Direct3D 9 declarations of our own stand-in.
#pragma once

#include "d3d9/d3d9_api.h"
