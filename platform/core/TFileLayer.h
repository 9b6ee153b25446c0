// Raw file access behind the text file and talvo-export's output, replaceable so
// that tests can make reads and writes fail where a real disk will not (CI runs
// as root).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

// What identifies the content of a file: a file rewritten, truncated or grown
// in place keeps its inode but changes size or modification time, and the
// change time, which no program can set back (touch -r, rsync -t restore the
// modification time only).
struct TFileIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t mtimeNs = 0, ctimeNs = 0;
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

    enum class Kind { Unknown, File, Directory, Fifo, Other };
    // What the name names, after symbolic links; Unknown where it cannot be
    // looked at (missing, no access), so that opening it says why.
    [[nodiscard]] virtual Kind KindOf(const std::string& path) = 0;
    // A named pipe opened for reading, once a writer has opened it too (until
    // then a pipe reads as empty): a descriptor or -errno.
    [[nodiscard]] virtual int OpenPipe(const std::string& path) = 0;
    // The name itself is a symbolic link.
    [[nodiscard]] virtual bool IsLink(const std::string& path) = 0;
    // A new empty file named prefix plus six random characters, for this user
    // only: a descriptor to write it, or -errno; name gets its name.
    [[nodiscard]] virtual int CreateTemp(const std::string& prefix, std::string& name) = 0;
    // An existing entry (a device, a pipe, a link) opened for writing, emptied
    // where it is a file: a descriptor or -errno.
    [[nodiscard]] virtual int OpenWrite(const std::string& path) = 0;
    // Bytes written, at least one where size > 0, or -errno.
    [[nodiscard]] virtual ssize_t Write(int fd, const char* data, std::size_t size) = 0;
    // Waits until what was written is on the disk: 0 or -errno.
    [[nodiscard]] virtual int Sync(int fd) = 0;
    // Gives the file open as fd the owner and permissions of the file at path,
    // or where there is none those of a new file (0666 less the umask): 0 or -errno.
    [[nodiscard]] virtual int TakeMode(int fd, const std::string& path) = 0;
    // Puts the file from over to, replacing what is there: 0 or -errno.
    [[nodiscard]] virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual void Remove(const std::string& path) = 0;
};

// The operating system's files; stateless, so one instance serves all.
[[nodiscard]] TFileLayer& PosixFileLayer();
