// The program's side of the file-dialog process (flickwright-file-dialog, found beside the program or in the
// installation's private folder relative to it).
#pragma once

#include <string>

namespace comdlg32 {

// Starts the file-dialog process, unless one is already waiting, so that it opens the display while the program
// starts; a program that never asks lets it end by ending.
void StartFileDialogProcess();

// Hands `request` (dialog_messages.h) to the waiting process, starting one if none is, and waits for the user:
// `path` is the file chosen, empty on cancel. False when no answer came (no such program, no display, or the
// process failed). Either way the process has answered, or failed to, when this returns; it is collected as it ends.
bool AskFileDialogProcess(const std::string& request, std::string& path);

}  // namespace comdlg32
