// One file served from memory through the file layer, so that a fuzz target
// hands its input to the reader without a temporary file per input.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "TFileLayer.h"

// Serves one fixed path and one fixed descriptor, and reports errors as negative errno values, as
// in -ENOENT for another path. The single read position is shared by whoever uses the descriptor.
class TSpeicherDateien final : public TFileLayer {
  public:
    static constexpr const char* kPfad = "/speicher/eingabe.ads";
    static constexpr int kFd = 3;

    explicit TSpeicherDateien(std::string_view inhalt) : inhalt_(inhalt) {}

    bool IsFile(const std::string& path) override { return path == kPfad; }
    int IdentifyPath(const std::string& path, TFileIdentity& identity) override {
        if (path != kPfad) return -ENOENT;
        identity = Identitaet();
        return 0;
    }
    int Identify(int fd, TFileIdentity& identity) override {
        if (fd != kFd) return -EBADF;
        identity = Identitaet();
        return 0;
    }
    // Each open starts again at the front, also for a reader that still holds the descriptor from
    // an earlier open.
    int OpenRead(const std::string& path) override {
        if (path != kPfad) return -ENOENT;
        pos_ = 0;
        return kFd;
    }
    // Advances only by what ReadAt delivered, so an error or the end leaves the position alone.
    ssize_t Read(int fd, char* buffer, std::size_t size) override {
        const ssize_t n = ReadAt(fd, buffer, size, pos_);
        if (n > 0) pos_ += static_cast<std::size_t>(n);
        return n;
    }
    // An offset at or past the end returns 0, which means end of file and keeps the subtraction
    // below from wrapping. With 10 bytes of content, size 8 and offset 6 copy 4 bytes.
    ssize_t ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) override {
        if (fd != kFd) return -EBADF;
        if (offset >= inhalt_.size()) return 0;
        const std::size_t n = std::min<std::size_t>(size, inhalt_.size() - offset);
        std::memcpy(buffer, inhalt_.data() + offset, n);
        return static_cast<ssize_t>(n);
    }
    bool HeldForWriting(int) override { return false; }
    void Close(int) override {}
    Kind KindOf(const std::string& path) override {
        return path == kPfad ? Kind::File : Kind::Unknown;
    }
    // Nothing is written, nothing else is there.
    int OpenPipe(const std::string&) override { return -ENOENT; }
    bool IsLink(const std::string&) override { return false; }
    int CreateTemp(const std::string&, std::string&) override { return -EROFS; }
    int OpenWrite(const std::string&) override { return -EROFS; }
    ssize_t Write(int, const char*, std::size_t) override { return -EROFS; }
    int Sync(int) override { return -EROFS; }
    int TakeMode(int, const std::string&) override { return -EROFS; }
    int Rename(const std::string&, const std::string&) override { return -EROFS; }
    void Remove(const std::string&) override {}

  private:
    // The same answer at every call, so the file looks unchanged however often it is identified.
    [[nodiscard]] TFileIdentity Identitaet() const {
        TFileIdentity id;
        id.inode = 1;
        id.size = inhalt_.size();
        id.regular = true;
        return id;
    }

    // A view and not a copy: the caller's bytes must outlive this object.
    std::string_view inhalt_;
    std::size_t pos_ = 0;
};
