// <d3dx9.h> off Windows: the D3DX 9 shader compiler of our own stand-in.
#pragma once

#include "d3dx9/d3dx9_api.h"
