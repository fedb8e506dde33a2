// IDirect3DVertexDeclaration9: the element table of pre-transformed vertices the renderer feeds its programs from.
#pragma once

#include <vector>

#include "com/com_object.h"
#include "d3d9/d3d9_api.h"

namespace d3d9 {

class VertexDeclaration final : public com::ComObject<IDirect3DVertexDeclaration9> {
public:
    // Null when the table holds what cannot be fed: another stream, a type other than floats, no pre-transformed
    // position. Holds a reference to `device`.
    static VertexDeclaration* Create(IDirect3DDevice9* device, const D3DVERTEXELEMENT9* elements);

    const std::vector<D3DVERTEXELEMENT9>& Elements() const { return elements_; }

private:
    VertexDeclaration(IDirect3DDevice9* device, std::vector<D3DVERTEXELEMENT9> elements);
    ~VertexDeclaration() override;

    IDirect3DDevice9* device_;
    std::vector<D3DVERTEXELEMENT9> elements_;
};

}  // namespace d3d9
