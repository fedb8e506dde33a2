#include "kernel32/program_folders.h"

namespace kernel32 {

std::array<std::filesystem::path, 2> ProgramFileFolders() {
    std::error_code ignored;
    const std::filesystem::path programFolder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    return {programFolder, programFolder / FLICKWRIGHT_PRIVATE_LIBRARY_FOLDER};
}

}  // namespace kernel32
