// The D3DX 9 shader compiler as this program calls it: source text in, compiled code in a buffer out.
// Our own declarations for building off Windows.
#pragma once

#include "d3d9/d3d9_api.h"

struct D3DXMACRO {
    LPCSTR Name;
    LPCSTR Definition;
};

struct ID3DXBuffer : IUnknown {
    virtual void* GetBufferPointer() = 0;

protected:
    ~ID3DXBuffer() = default;
};

struct ID3DXInclude;
struct ID3DXConstantTable;

using LPD3DXBUFFER = ID3DXBuffer*;
using LPD3DXINCLUDE = ID3DXInclude*;
using LPD3DXCONSTANTTABLE = ID3DXConstantTable*;

extern "C" {
HRESULT WINAPI D3DXCompileShader(LPCSTR srcData, UINT srcDataLen, const D3DXMACRO* defines, LPD3DXINCLUDE include,
                                 LPCSTR functionName, LPCSTR profile, DWORD flags, LPD3DXBUFFER* shader,
                                 LPD3DXBUFFER* errorMsgs, LPD3DXCONSTANTTABLE* constantTable);
}
