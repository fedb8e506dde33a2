#include "d3d9/plane_textures.h"

namespace d3d9 {

GLuint MakePlanesTexture(UINT width, UINT height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Four bytes a texel, though a lone plane uses one: llvmpipe filters four-byte texels far faster than one-byte
    // ones.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return texture;
}

void UploadPlanes(GLuint texture, const AlphaTexels* planes, int count, std::vector<uint32_t>& words) {
    const UINT width = planes[0].width;
    const UINT height = planes[0].height;
    const size_t texels = static_cast<size_t>(width) * height;
    if (words.size() < texels)
        words.resize(texels);
    // Packed here rather than by the GL, which converts a byte at a time.
    for (UINT row = 0; row < height; ++row) {
        const BYTE* rows[kPlanesPerTexture] = {};
        for (int place = 0; place < count; ++place)
            rows[place] = planes[place].texels + static_cast<size_t>(row) * static_cast<size_t>(planes[place].pitch);
        PackPlaneRow(rows, count, words.data() + static_cast<size_t>(row) * width, width);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // As words, plane k lands at byte 3 - k whatever the machine's byte order: alpha, blue, green, red.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, words.data());
}

}  // namespace d3d9
