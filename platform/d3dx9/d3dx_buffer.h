// ID3DXBuffer: a block of bytes the compiler hands out, for code or for error text.
#pragma once

#include <string_view>
#include <vector>

#include "d3dx9/d3dx9_api.h"

namespace d3dx9 {

ID3DXBuffer* CreateBuffer(const void* bytes, size_t size);

// Error text as the platform gives it: NUL-terminated.
ID3DXBuffer* CreateTextBuffer(std::string_view text);

}  // namespace d3dx9
