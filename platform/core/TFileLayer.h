// Raw file access behind the text file, replaceable so that tests can make
// reads fail where a real disk will not (CI runs as root).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

class TFileLayer {
  public:
    virtual ~TFileLayer() = default;
    // The name names an existing entry that is not a directory.
    [[nodiscard]] virtual bool IsFile(const std::string& path) = 0;
    // A descriptor, or -errno.
    [[nodiscard]] virtual int OpenRead(const std::string& path) = 0;
    // Bytes read, 0 at the end, or -errno.
    [[nodiscard]] virtual ssize_t Read(int fd, char* buffer, std::size_t size) = 0;
    // Bytes read at offset, 0 at the end, or -errno.
    [[nodiscard]] virtual ssize_t ReadAt(int fd, char* buffer, std::size_t size,
                                         std::uint64_t offset) = 0;
    // True where another program has the file open for writing.
    [[nodiscard]] virtual bool HeldForWriting(int fd) = 0;
    virtual void Close(int fd) = 0;
};

// The operating system's files; stateless, so one instance serves all.
[[nodiscard]] TFileLayer& PosixFileLayer();
