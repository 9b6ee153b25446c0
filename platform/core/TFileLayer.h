// Raw file access behind the text file, replaceable so that tests can make
// reads fail where a real disk will not (CI runs as root).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

// What identifies the content of a file: a file rewritten, truncated or grown
// in place keeps its inode but changes size or modification time.
struct TFileIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t mtimeNs = 0;
    bool regular = false;
    friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};

class TFileLayer {
  public:
    virtual ~TFileLayer() = default;
    // The name names an existing entry that is not a directory.
    [[nodiscard]] virtual bool IsFile(const std::string& path) = 0;
    // What the path names now; 0 or -errno.
    [[nodiscard]] virtual int IdentifyPath(const std::string& path, TFileIdentity& identity) = 0;
    // What an open descriptor holds now; 0 or -errno.
    [[nodiscard]] virtual int Identify(int fd, TFileIdentity& identity) = 0;
    // A descriptor, or -errno. Never blocks in open: a pipe without a writer
    // opens at once, so that the caller can refuse it.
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
