// Where a program looks for the files that come with it (its libraries, the dialog's program): its own folder,
// that of /proc/self/exe, as the platform does; then the installation's private folder relative to it, so that
// an installation can be moved.
#pragma once

#include <array>
#include <filesystem>

namespace kernel32 {

std::array<std::filesystem::path, 2> ProgramFileFolders();

}  // namespace kernel32
