#include "d3d9/vertex_declaration.h"

#include "d3d9/vertex_layout.h"

namespace d3d9 {

namespace {

constexpr WORD kEndStream = 0xFF;

bool IsFloats(BYTE type) {
    return type == D3DDECLTYPE_FLOAT1 || type == D3DDECLTYPE_FLOAT2 || type == D3DDECLTYPE_FLOAT3 ||
           type == D3DDECLTYPE_FLOAT4;
}

}  // namespace

VertexDeclaration* VertexDeclaration::Create(IDirect3DDevice9* device, const D3DVERTEXELEMENT9* elements) {
    std::vector<D3DVERTEXELEMENT9> table;
    bool hasPosition = false;
    for (const D3DVERTEXELEMENT9* element = elements; element->Stream != kEndStream; ++element) {
        if (element->Stream != 0 || element->Method != D3DDECLMETHOD_DEFAULT || !IsFloats(element->Type) ||
            AttributeLocation(element->Usage, element->UsageIndex) < 0)
            return nullptr;
        hasPosition = hasPosition || element->Usage == D3DDECLUSAGE_POSITIONT;
        table.push_back(*element);
    }
    if (!hasPosition)
        return nullptr;
    return new VertexDeclaration(device, std::move(table));
}

VertexDeclaration::VertexDeclaration(IDirect3DDevice9* device, std::vector<D3DVERTEXELEMENT9> elements)
    : device_(device), elements_(std::move(elements)) {
    device_->AddRef();
}

VertexDeclaration::~VertexDeclaration() { device_->Release(); }

}  // namespace d3d9
