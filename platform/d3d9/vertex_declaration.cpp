#include "d3d9/vertex_declaration.h"

#include <epoxy/gl.h>

#include "d3d9/device.h"
#include "d3d9/vertex_layout.h"

namespace d3d9_standin {

namespace {

constexpr WORD kEndStream = 0xFF;

bool IsSupportedType(BYTE type) {
    return type == D3DDECLTYPE_FLOAT1 || type == D3DDECLTYPE_FLOAT2 || type == D3DDECLTYPE_FLOAT3 ||
           type == D3DDECLTYPE_FLOAT4 || type == D3DDECLTYPE_D3DCOLOR;
}

}  // namespace

VertexDeclaration* VertexDeclaration::Create(Device* device, const D3DVERTEXELEMENT9* elements) {
    std::vector<D3DVERTEXELEMENT9> table;
    bool hasPosition = false;
    for (const D3DVERTEXELEMENT9* element = elements; element->Stream != kEndStream; ++element) {
        if (element->Stream != 0 || element->Method != D3DDECLMETHOD_DEFAULT || !IsSupportedType(element->Type) ||
            AttributeLocation(element->Usage, element->UsageIndex) < 0)
            return nullptr;
        hasPosition = hasPosition || element->Usage == D3DDECLUSAGE_POSITIONT;
        table.push_back(*element);
    }
    if (!hasPosition)
        return nullptr;
    return new VertexDeclaration(device, std::move(table));
}

VertexDeclaration::VertexDeclaration(Device* device, std::vector<D3DVERTEXELEMENT9> elements)
    : device_(device), elements_(std::move(elements)) {
    device_->AddRef();
}

VertexDeclaration::~VertexDeclaration() {
    device_->ObjectGoing(this);
    device_->Release();
}

void VertexDeclaration::BindAttributes(UINT stride) const {
    for (GLuint location = 0; location < kAttributeCount; ++location)
        glDisableVertexAttribArray(location);
    // The values Direct3D supplies for a missing diffuse and specular colour.
    glVertexAttrib4f(AttributeLocation(D3DDECLUSAGE_COLOR, 0), 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(AttributeLocation(D3DDECLUSAGE_COLOR, 1), 0.0f, 0.0f, 0.0f, 0.0f);
    for (uint32_t set = 0; set < kTexcoordSets; ++set)
        glVertexAttrib4f(AttributeLocation(D3DDECLUSAGE_TEXCOORD, static_cast<BYTE>(set)), 0.0f, 0.0f, 0.0f, 1.0f);

    for (const D3DVERTEXELEMENT9& element : elements_) {
        const auto location = static_cast<GLuint>(AttributeLocation(element.Usage, element.UsageIndex));
        const auto* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(element.Offset));
        glEnableVertexAttribArray(location);
        if (element.Type == D3DDECLTYPE_D3DCOLOR)
            glVertexAttribPointer(location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride), offset);
        else
            glVertexAttribPointer(location, element.Type - D3DDECLTYPE_FLOAT1 + 1, GL_FLOAT, GL_FALSE,
                                  static_cast<GLsizei>(stride), offset);
    }
}

}  // namespace d3d9_standin
