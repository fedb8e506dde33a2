// A file in the temporary folder for a stand-in's test, named for the test program's process so that test
// programs running side by side never share one; removed when the object goes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform_test {

class TempFile {
public:
    explicit TempFile(const std::string& name);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path_; }
    // Throws std::runtime_error when the file cannot be written.
    void Write(const std::vector<uint8_t>& bytes) const;

private:
    std::string path_;
};

}  // namespace platform_test
