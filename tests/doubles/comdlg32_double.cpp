#include "comdlg32_double.h"

#include <cstring>

#include "journal.h"

namespace doubles {

Comdlg32Double comdlg32;

void ResetComdlg32() { comdlg32 = Comdlg32Double{}; }

namespace {

std::string FilterList(const char* filter) {
    if (filter == nullptr)
        return {};
    const char* end = filter;
    while (end[0] != '\0' || end[1] != '\0')
        ++end;
    return std::string(filter, static_cast<size_t>(end - filter) + 2);
}

}  // namespace

}  // namespace doubles

using namespace doubles;

extern "C" BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* request) {
    Record(Call("GetOpenFileNameA"));
    OpenFileRequestCopy copy;
    copy.record = *request;
    copy.filter = FilterList(request->lpstrFilter);
    copy.initialFolder = request->lpstrInitialDir ? request->lpstrInitialDir : "";
    copy.title = request->lpstrTitle ? request->lpstrTitle : "";
    copy.firstFileByte = request->lpstrFile ? request->lpstrFile[0] : 'x';
    comdlg32.request = copy;

    if (!comdlg32.choice || comdlg32.choice->size() + 1 > request->nMaxFile)
        return FALSE;
    std::memcpy(request->lpstrFile, comdlg32.choice->c_str(), comdlg32.choice->size() + 1);
    return TRUE;
}
