// The dialog itself, on GTK 3: what the file-dialog process runs for a request.
#pragma once

#include <string>

#include "comdlg32/dialog_messages.h"

namespace comdlg32 {

// Shows the dialog, in the request's initial folder, until the user picks a file the program can take
// (file_choice.h) or cancels; `path` is the file chosen, empty on cancel. Returns once the dialog is off the screen;
// false when no display could be opened.
bool ChooseFile(const DialogRequest& request, std::string& path);

}  // namespace comdlg32
