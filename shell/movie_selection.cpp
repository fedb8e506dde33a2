#include "shell/movie_selection.h"

#include <cstring>

#include "shell/initial_folder.h"
#include "shell/shell_state.h"
#include "shell/variant_settings.h"

namespace {

// The request's size in the platform's original 76-byte form of the record.
constexpr DWORD OpenFileRequestSize = 76;

// Description and pattern as one list: each NUL-terminated, the list ended by a second NUL.
char movieFilter[2 * ShellTextSize];

void BuildMovieFilter() {
    std::memset(movieFilter, 0, sizeof movieFilter);
    const size_t descriptionLength = std::strlen(variantSettings.filterDescription);
    std::memcpy(movieFilter, variantSettings.filterDescription, descriptionLength);
    std::memcpy(movieFilter + descriptionLength + 1, variantSettings.filterPattern,
                std::strlen(variantSettings.filterPattern));
}

}  // namespace

BOOL SelectMovieFile(char* file, const char* initialFolder) {
    BuildMovieFilter();
    std::memset(&MovieFileRequest, 0, sizeof MovieFileRequest);
    MovieFileRequest.lStructSize = OpenFileRequestSize;
    MovieFileRequest.hwndOwner = nullptr;
    MovieFileRequest.lpstrFilter = movieFilter;
    MovieFileRequest.lpstrCustomFilter = nullptr;
    MovieFileRequest.nFilterIndex = 1;
    file[0] = '\0';
    MovieFileRequest.lpstrFile = file;
    MovieFileRequest.nMaxFile = ShellTextSize;
    MovieFileRequest.lpstrFileTitle = nullptr;
    MovieFileRequest.nMaxFileTitle = 0;
    MovieFileRequest.lpstrInitialDir = initialFolder;
    MovieFileRequest.lpstrTitle = variantSettings.dialogTitle;
    MovieFileRequest.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    return GetOpenFileNameA(&MovieFileRequest);
}
