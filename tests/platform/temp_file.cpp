#include "temp_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace platform_test {

TempFile::TempFile(const std::string& name)
    : path_((std::filesystem::temp_directory_path() / ("flickwright-" + std::to_string(getpid()) + "-" + name))
                .string()) {}

TempFile::~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

void TempFile::Write(const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path_);
}

}  // namespace platform_test
