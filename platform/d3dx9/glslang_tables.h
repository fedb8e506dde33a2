// glslang builds tables of built-in names (some megabytes) in its first compile in a process, most of that
// compile's time. They are let go once compiling is over (half a second after the last compile), before the movie's
// pictures want the memory; a later compile builds them again. A program that asks for a Direct3D device has them
// built ahead, on a thread of its own beside the device's making and the movie's opening, which come before its
// first compile; a throwaway compile at the program's start would cost the RPL program, which never compiles,
// CPU and resident code for nothing.
#pragma once

namespace d3dx9 {

// Starts building the tables on a thread of their own, through a throwaway compile (`compile`, run holding
// glslang); a compile asked for meanwhile waits for it. Once per process.
void BuildTablesAhead(void (*compile)());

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
