// A recording double of the D3DX 9 shader compiler: it keeps each source as handed over (its given length's
// worth of bytes) and hands back a small buffer of fake compiled code; failures are scripted by call number.
#pragma once

#include <string>
#include <vector>

#include "binkplay/direct3d9.h"

namespace doubles {

struct D3dx9Double {
    // Script. Call numbers count from 1 since the last reset.
    std::vector<int> failingCompiles;

    // What happened.
    int compileCalls = 0;
    std::vector<std::string> sources;   // every source handed over, failed compiles included
    std::vector<ID3DXBuffer*> buffers;  // the compiled-code buffers handed back
    std::vector<const void*> codes;     // what each buffer's GetBufferPointer returns
};

extern D3dx9Double d3dx9;

void ResetD3dx9();

}  // namespace doubles
