// A recording double of the open-file dialog: it keeps a copy of the request as it was at the call and
// answers with a scripted choice.
#pragma once

#include <optional>
#include <string>

#include <windows.h>
#include <commdlg.h>

namespace doubles {

struct OpenFileRequestCopy {
    OPENFILENAMEA record = {};
    std::string filter;  // the whole list, inner NULs kept, up to and including the terminating double NUL
    std::string initialFolder;
    std::string title;
    char firstFileByte = 'x';
};

struct Comdlg32Double {
    std::optional<std::string> choice;  // the path the user picks; none means the dialog is cancelled
    std::optional<OpenFileRequestCopy> request;
};

extern Comdlg32Double comdlg32;

void ResetComdlg32();

}  // namespace doubles
