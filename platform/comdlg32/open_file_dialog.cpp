// GetOpenFileNameA: the dialog runs in the file-dialog process (dialog_process.h), so that the toolkit it is
// made with never loads into the program; a chosen path that does not fit the caller's buffer fails the call.
#include <cstring>
#include <string>

#include "comdlg32/comdlg32.h"
#include "comdlg32/dialog_messages.h"
#include "comdlg32/dialog_process.h"

extern "C" BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* request) {
    if (request == nullptr || request->lpstrFile == nullptr)
        return FALSE;

    comdlg32::DialogRequest asked;
    asked.title = request->lpstrTitle == nullptr ? "Open" : request->lpstrTitle;
    asked.initialFolder = request->lpstrInitialDir == nullptr ? "" : request->lpstrInitialDir;
    asked.flags = request->Flags;
    asked.filterIndex = request->nFilterIndex;
    asked.filters = comdlg32::FilterList(request->lpstrFilter);
    std::string path;
    if (!comdlg32::AskFileDialogProcess(comdlg32::EncodeRequest(asked), path))
        return FALSE;

    if (path.empty() || path.size() + 1 > request->nMaxFile)
        return FALSE;
    std::memcpy(request->lpstrFile, path.c_str(), path.size() + 1);
    const size_t nameStart = path.find_last_of('/') + 1;
    const size_t extensionDot = path.find_last_of('.');
    request->nFileOffset = static_cast<WORD>(nameStart);
    request->nFileExtension =
        static_cast<WORD>(extensionDot == std::string::npos || extensionDot < nameStart ? path.size() : extensionDot + 1);
    return TRUE;
}
