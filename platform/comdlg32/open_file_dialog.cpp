// GetOpenFileNameA: the dialog runs in the file-dialog process (dialog_process.h), so that the toolkit it is
// made with never loads into the program. Without an initial folder it opens in the program's current folder, as
// the platform's does: a terminal's folder, or the home folder where a desktop's menu starts programs. The dialog
// itself refuses a path that does not fit the caller's buffer, and says so; one that still comes back too long
// fails the call.
#include <cstring>
#include <filesystem>
#include <string>

#include "comdlg32/choice_listener.h"
#include "comdlg32/comdlg32.h"
#include "comdlg32/dialog_messages.h"
#include "comdlg32/dialog_process.h"
#include "trace/moments.h"

namespace {

comdlg32::ChoiceListener choiceListener = nullptr;

// Left to the dialog's own choice when there is no current folder either.
std::string CurrentFolder() {
    std::error_code none;
    return std::filesystem::current_path(none).string();
}

}  // namespace

void comdlg32::ListenToChoices(ChoiceListener listener) { choiceListener = listener; }

extern "C" BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* request) {
    if (request == nullptr || request->lpstrFile == nullptr || request->nMaxFile == 0)
        return FALSE;

    comdlg32::DialogRequest asked;
    asked.title = request->lpstrTitle == nullptr ? "Open" : request->lpstrTitle;
    asked.initialFolder = request->lpstrInitialDir == nullptr ? "" : request->lpstrInitialDir;
    if (asked.initialFolder.empty())
        asked.initialFolder = CurrentFolder();
    asked.flags = request->Flags;
    asked.filterIndex = request->nFilterIndex;
    asked.fileBufferSize = request->nMaxFile;
    asked.filters = comdlg32::FilterList(request->lpstrFilter);
    std::string path;
    if (!comdlg32::AskFileDialogProcess(comdlg32::EncodeRequest(asked), path))
        return FALSE;
    trace::Passed("dialog: the choice came back");

    if (path.empty() || !comdlg32::FitsFileBuffer(path, request->nMaxFile))
        return FALSE;
    if (choiceListener != nullptr)
        choiceListener(path.c_str());
    std::memcpy(request->lpstrFile, path.c_str(), path.size() + 1);
    const size_t nameStart = path.find_last_of('/') + 1;
    const size_t extensionDot = path.find_last_of('.');
    request->nFileOffset = static_cast<WORD>(nameStart);
    request->nFileExtension = static_cast<WORD>(
        extensionDot == std::string::npos || extensionDot < nameStart ? path.size() : extensionDot + 1);
    return TRUE;
}
