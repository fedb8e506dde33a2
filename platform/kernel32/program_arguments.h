// The process entry hands the program's arguments to the kernel stand-in, which builds the command line.
#pragma once

void SetProgramArguments(int argc, char** argv);
