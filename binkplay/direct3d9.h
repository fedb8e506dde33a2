// The Direct3D 9 layer of the Bink path: the graphics interfaces and the D3DX shader compiler.
#pragma once

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <cstdint>

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(D3DPRESENT_PARAMETERS) == 56);
#endif
static_assert(sizeof(D3DVERTEXELEMENT9) == 8);
