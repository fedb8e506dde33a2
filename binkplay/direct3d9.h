// The Direct3D 9 layer of the Bink path: the graphics interfaces and the D3DX shader compiler, from the
// platform's SDK on Windows and from our own declarations elsewhere.
#pragma once

#ifdef _WIN32
#include <d3d9.h>
#include <d3dx9.h>
#else
#include "d3d9/d3d9.h"
#include "d3dx9/d3dx9.h"
#endif

#include <cstdint>

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(D3DPRESENT_PARAMETERS) == 56);
#endif
static_assert(sizeof(D3DVERTEXELEMENT9) == 8);
