// glslang's tables of built-in names take most of a tenth of a second to build and some megabytes to keep. They
// are built by a throwaway compile on a thread of their own from the program's start, while the user is still
// choosing a movie, and let go once compiling is over (half a second after the last compile), before the movie's
// pictures want the memory; a later compile builds them again.
#pragma once

namespace d3dx9_standin {

// Holds the compiler for one compile (glslang compiles one shader at a time), its tables built.
class CompilerInUse {
public:
    CompilerInUse();
    ~CompilerInUse();
    CompilerInUse(const CompilerInUse&) = delete;
    CompilerInUse& operator=(const CompilerInUse&) = delete;
};

}  // namespace d3dx9_standin
