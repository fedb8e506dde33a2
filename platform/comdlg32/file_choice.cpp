#include "comdlg32/file_choice.h"

#include <filesystem>

#include "comdlg32/comdlg32.h"

namespace comdlg32 {

namespace {

bool MeetsExistenceFlags(const std::string& path, DWORD flags) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    if ((flags & OFN_FILEMUSTEXIST) && !fs::is_regular_file(path, ignored))
        return false;
    if ((flags & OFN_PATHMUSTEXIST) && !fs::is_directory(fs::path(path).parent_path(), ignored))
        return false;
    return true;
}

}  // namespace

Refusal RefusalOf(const std::string& path, const DialogRequest& request) {
    if (path.empty() || !MeetsExistenceFlags(path, request.flags))
        return Refusal::FileNotFound;
    if (!FitsFileBuffer(path, request.fileBufferSize))
        return Refusal::PathTooLong;
    return Refusal::None;
}

RefusalMessage MessageFor(Refusal refusal, const std::string& path, const DialogRequest& request) {
    switch (refusal) {
    case Refusal::None: break;
    case Refusal::FileNotFound: return {path + "\nFile not found.", ""};
    case Refusal::PathTooLong: {
        const uint32_t longest = request.fileBufferSize > 0 ? request.fileBufferSize - 1 : 0;
        return {"The path is too long for the program.",
                path + "\n\nIt has " + std::to_string(path.size()) + " characters; the program takes at most " +
                    std::to_string(longest) + ". Choose a file with a shorter path."};
    }
    }
    return {};
}

}  // namespace comdlg32
