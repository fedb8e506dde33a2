#include "d3dx9_double.h"

#include <algorithm>
#include <deque>

#include "fake_com_object.h"
#include "journal.h"

namespace doubles {

D3dx9Double d3dx9;

void ResetD3dx9() { d3dx9 = D3dx9Double{}; }

namespace {

struct FakeBuffer final : FakeComObject<ID3DXBuffer> {
    std::vector<DWORD> code;

    void* GetBufferPointer() override {
        Record(Call("GetBufferPointer", static_cast<const void*>(this)));
        CheckAlive("GetBufferPointer");
        return code.data();
    }
};

std::deque<FakeBuffer>& Buffers() {
    static std::deque<FakeBuffer> buffers;
    return buffers;
}

}  // namespace

}  // namespace doubles

using namespace doubles;

extern "C" HRESULT WINAPI D3DXCompileShader(LPCSTR srcData, UINT srcDataLen, const D3DXMACRO* defines,
                                            LPD3DXINCLUDE include, LPCSTR functionName, LPCSTR profile, DWORD flags,
                                            LPD3DXBUFFER* shader, LPD3DXBUFFER* errorMsgs,
                                            LPD3DXCONSTANTTABLE* constantTable) {
    Record(Call("D3DXCompileShader", static_cast<const void*>(srcData), srcDataLen, defines,
                static_cast<const void*>(include), Text{functionName}, Text{profile}, flags, errorMsgs, constantTable));
    d3dx9.sources.emplace_back(srcData, srcDataLen);
    const int call = ++d3dx9.compileCalls;
    if (std::find(d3dx9.failingCompiles.begin(), d3dx9.failingCompiles.end(), call) != d3dx9.failingCompiles.end())
        return E_FAIL;

    // A pixel shader 2.0 version token, the source length as a comment of sorts, and the end token.
    FakeBuffer& made = Buffers().emplace_back();
    made.code = {0xFFFF0200u, srcDataLen, 0x0000FFFFu};
    *shader = &made;
    d3dx9.buffers.push_back(&made);
    d3dx9.codes.push_back(made.code.data());
    return S_OK;
}
