// Whether the file the user picked can go back to the program: it must meet the request's existence flags, and its
// path must fit the program's file buffer. A refused pick is said in the dialog, which stays open for another.
#pragma once

#include <string>

#include "comdlg32/dialog_messages.h"

namespace comdlg32 {

enum class Refusal { None, FileNotFound, PathTooLong };

Refusal RefusalOf(const std::string& path, const DialogRequest& request);

// What the dialog tells the user about a refused path: a headline and, where there is more to say, the details.
struct RefusalMessage {
    std::string headline;
    std::string details;
};
RefusalMessage MessageFor(Refusal refusal, const std::string& path, const DialogRequest& request);

}  // namespace comdlg32
