// The compiler's first compile of a process builds glslang's tables of built-in names and readies the SPIR-V
// optimiser: most of a tenth of a second on a slow machine. A throwaway compile on a thread of its own, begun
// when the program starts, does that while the user is still choosing a movie.
#pragma once

namespace d3dx9_standin {

// Waits for the throwaway compile to end: glslang compiles one shader at a time.
void AwaitCompilerWarmUp();

}  // namespace d3dx9_standin
