// IDirect3DVertexDeclaration9: the element table of pre-transformed vertices, turned into attribute pointers.
#pragma once

#include <vector>

#include "com/com_object.h"
#include "d3d9/d3d9.h"

namespace d3d9_standin {

class Device;

class VertexDeclaration final : public com_standin::ComObject<IDirect3DVertexDeclaration9> {
public:
    // Null when the table holds what cannot be fed: another stream, an untransformed position, no position.
    static VertexDeclaration* Create(Device* device, const D3DVERTEXELEMENT9* elements);

    // Points the attributes at the bound vertex buffer; absent elements read the platform's defaults.
    void BindAttributes(UINT stride) const;

private:
    VertexDeclaration(Device* device, std::vector<D3DVERTEXELEMENT9> elements);
    ~VertexDeclaration() override;

    Device* device_;
    std::vector<D3DVERTEXELEMENT9> elements_;
};

}  // namespace d3d9_standin
