// The open-file dialog that asks the user for the movie.
#pragma once

#include <windows.h>

// Fills MovieFileRequest and shows the dialog; nonzero when a file was chosen into file (256 bytes).
BOOL SelectMovieFile(char* file, const char* initialFolder);
