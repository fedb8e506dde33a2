// What a playing program gives up, and when. Before its first thread starts, the process gives up creating, writing,
// removing and renaming files and folders anywhere, for every thread it will have. Once the movie is chosen, before
// anything reads it, it gives up for good what playing does not need: reading anywhere but where playing reads,
// starting programs, sockets other than local ones, tracing other processes, new privileges. Files are Landlock's,
// system calls seccomp's. A kernel without either plays as before without it, and nothing is said.
//
// Landlock holds the thread that enforces it and the threads that thread starts later, never those already
// running; hence the two steps. The threads started between them, Mesa's (made with the hidden window, before the
// dialog), write nothing but may still read anywhere: they shade the movie's decoded pictures and never parse its
// bytes. Every thread that reads or decodes the movie is the one that takes the second step or starts after it.
// seccomp's filter holds every thread, those already running included.
#pragma once

namespace confinement {

// Every file and folder closed to writing, the display's and sound's devices aside. Call it while the process has
// its one thread, after starting the programs it starts (they are not held).
void GiveUpWriting();
// Everything playing `moviePath` does not need, given up for good; only the first call does anything.
void ConfineToMovie(const char* moviePath);

}  // namespace confinement
