// An open data file: read once from start to end, and read back at given
// offsets for as long as anything that shows the file needs it. It remembers
// what identifies the content it was opened with, so that a reader can tell
// when the file is no longer that content.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "TFileLayer.h"

class TFileSource {
  public:
    // Opens for reading only; refuses what is not a regular file before it is
    // opened, and a file another program is writing. Raises EInOutError.
    TFileSource(const std::string& path, TFileLayer& files);
    ~TFileSource();
    TFileSource(const TFileSource&) = delete;
    TFileSource& operator=(const TFileSource&) = delete;

    // Sequential read; raises EInOutError.
    [[nodiscard]] std::size_t Read(char* buffer, std::size_t size);
    // Bytes at offset, fewer at the end of the file, or -errno.
    [[nodiscard]] ssize_t ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const;

    enum class State {
        Unchanged,  // the open file still holds what was loaded
        Changed,    // rewritten, truncated or grown in place (also with its modification
                    // time set back; a change of owner or mode counts too): what was
                    // loaded is gone
        Replaced,   // the path names another file now (or none); the open one is intact
        Failed,     // the open file cannot even be asked
    };
    // Compares the open file and the path with the identity remembered.
    [[nodiscard]] State Check() const;
    [[nodiscard]] const TFileIdentity& Identity() const { return identity_; }
    // What the open file is now: 0 or -errno.
    [[nodiscard]] int Now(TFileIdentity& identity) const { return files_.Identify(fd_, identity); }
    [[nodiscard]] const std::string& Path() const { return path_; }

  private:
    std::string path_;
    TFileLayer& files_;
    int fd_;
    TFileIdentity identity_;
};
