// The YCrCb-to-RGB shader set: the quad's vertex declaration and the two pixel shaders, compiled at run time.
#pragma once

#include "binkplay/direct3d9.h"

struct YuvShaderSet {
    IDirect3DVertexDeclaration9* vertexDeclaration;
    IDirect3DPixelShader9* opaqueShader;  // three planes; null when its source did not compile
    IDirect3DPixelShader9* alphaShader;   // four planes; null when its source did not compile
};

extern YuvShaderSet yuvShaderSet;

// Creates whichever member is still null. A source that does not compile is skipped silently.
bool CreateYuvShaders(IDirect3DDevice9* device);

// Releases the declaration, the opaque shader and the alpha shader, in that order.
void ReleaseYuvShaders();
