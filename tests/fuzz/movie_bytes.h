// The fuzzer's bytes as a movie file the libraries can open by name: a file in memory, never on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class MovieBytes {
public:
    MovieBytes(const uint8_t* data, size_t size);
    MovieBytes(const MovieBytes&) = delete;
    MovieBytes& operator=(const MovieBytes&) = delete;
    ~MovieBytes();

    // Empty when no file could be made.
    const std::string& Path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};
