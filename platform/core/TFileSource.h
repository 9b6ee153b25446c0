// An open data file: read once from start to end, and read back at given
// offsets for as long as anything that shows the file needs it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

class TFileLayer;

class TFileSource {
  public:
    // Opens for reading only; refuses a file another program is writing.
    // Raises EInOutError.
    TFileSource(const std::string& path, TFileLayer& files);
    ~TFileSource();
    TFileSource(const TFileSource&) = delete;
    TFileSource& operator=(const TFileSource&) = delete;

    // Sequential read; raises EInOutError.
    [[nodiscard]] std::size_t Read(char* buffer, std::size_t size);
    // Bytes at offset; fewer at the end of the file, 0 on any failure, as what
    // is shown later must not fail the window.
    [[nodiscard]] std::size_t ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const;

  private:
    TFileLayer& files_;
    int fd_;
};
