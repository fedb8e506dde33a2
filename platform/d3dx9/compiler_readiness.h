// The compiler's first compile in a process takes a tenth of a second or more: its code is read in, its
// one-time set-up runs and its tables of built-in names are built (some megabytes). A throwaway compile on a
// thread of its own from the program's start does the first two while the user is still choosing a movie; the
// tables are let go at once, as a program may never compile, and the first real compile builds them again in a
// few hundredths of a second. They are let go once compiling is over (half a second after the last compile),
// before the movie's pictures want the memory; a later compile builds them again.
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
