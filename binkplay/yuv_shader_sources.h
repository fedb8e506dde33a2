// The two pixel shaders' source texts, YCrCb planes in the alpha of each sample to RGB; the array sizes
// count the terminating NUL, which the compiler is handed as part of the length.
#pragma once

extern const char OpaqueYuvShaderSource[1199];  // samplers s0..s2: Y, Cr, Cb; output alpha 1
extern const char AlphaYuvShaderSource[1274];   // samplers s0..s3: Y, Cr, Cb, A; output alpha from A
