// glslang builds tables of built-in names (some megabytes) before its first compile in a process. They are built
// when a compile first needs them and let go once compiling is over (half a second after the last compile),
// before the movie's pictures want the memory; a later compile builds them again. Nothing is compiled ahead of
// time: a throwaway compile at the start brought the BIK program's first picture hardly sooner, and cost every
// program CPU and resident code, the RPL one, which never compiles, for nothing.
#pragma once

namespace d3dx9 {

// Holds glslang for one compile, its tables built: no other compile runs meanwhile, as glslang compiles one shader
// at a time.
class GlslangForOneCompile {
public:
    GlslangForOneCompile();
    ~GlslangForOneCompile();
    GlslangForOneCompile(const GlslangForOneCompile&) = delete;
    GlslangForOneCompile& operator=(const GlslangForOneCompile&) = delete;
};

}  // namespace d3dx9
