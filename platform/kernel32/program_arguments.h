// The process entry hands the program's arguments to the kernel stand-in, which builds the command line.
#pragma once

namespace kernel32 {

void SetProgramArguments(int argc, char** argv);

}  // namespace kernel32
