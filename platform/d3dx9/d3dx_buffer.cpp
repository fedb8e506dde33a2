#include "d3dx9/d3dx_buffer.h"

#include <cstring>

#include "com/com_object.h"

namespace d3dx9 {

namespace {

class Buffer final : public com::ComObject<ID3DXBuffer> {
public:
    Buffer(const void* bytes, size_t size) : words_((size + 3) / 4, 0) {
        if (size != 0)
            std::memcpy(words_.data(), bytes, size);
    }
    void* GetBufferPointer() override { return words_.data(); }

private:
    std::vector<DWORD> words_;  // DWORD storage keeps compiled code aligned for CreatePixelShader
};

}  // namespace

ID3DXBuffer* CreateBuffer(const void* bytes, size_t size) { return new Buffer(bytes, size); }

ID3DXBuffer* CreateTextBuffer(std::string_view text) {
    std::vector<char> bytes(text.begin(), text.end());
    bytes.push_back('\0');
    return CreateBuffer(bytes.data(), bytes.size());
}

}  // namespace d3dx9
