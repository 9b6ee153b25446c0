// Small helpers for tests that need files and failing file access.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "TFileLayer.h"

// A scratch folder; files written into it go when the test ends.
class TScratch {
  public:
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = dir_.path().toStdString() + "/" + name;
        // Names are bytes here, as on the disk; not every name is UTF-8.
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    [[nodiscard]] std::string Path() const { return dir_.path().toStdString(); }

  private:
    QTemporaryDir dir_;
};

// Every call goes to the real files; a test layer overrides what it breaks.
class TRealFiles : public TFileLayer {
  public:
    bool IsFile(const std::string& path) override { return PosixFileLayer().IsFile(path); }
    int IdentifyPath(const std::string& path, TFileIdentity& identity) override {
        return PosixFileLayer().IdentifyPath(path, identity);
    }
    int Identify(int fd, TFileIdentity& identity) override {
        return PosixFileLayer().Identify(fd, identity);
    }
    int OpenRead(const std::string& path) override { return PosixFileLayer().OpenRead(path); }
    ssize_t Read(int fd, char* buffer, std::size_t size) override {
        return PosixFileLayer().Read(fd, buffer, size);
    }
    ssize_t ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) override {
        return PosixFileLayer().ReadAt(fd, buffer, size, offset);
    }
    bool HeldForWriting(int fd) override { return PosixFileLayer().HeldForWriting(fd); }
    void Close(int fd) override { PosixFileLayer().Close(fd); }
    Kind KindOf(const std::string& path) override { return PosixFileLayer().KindOf(path); }
    int OpenPipe(const std::string& path) override { return PosixFileLayer().OpenPipe(path); }
    bool IsLink(const std::string& path) override { return PosixFileLayer().IsLink(path); }
    int CreateTemp(const std::string& prefix, std::string& name) override {
        return PosixFileLayer().CreateTemp(prefix, name);
    }
    int OpenWrite(const std::string& path) override { return PosixFileLayer().OpenWrite(path); }
    ssize_t Write(int fd, const char* data, std::size_t size) override {
        return PosixFileLayer().Write(fd, data, size);
    }
    int Sync(int fd) override { return PosixFileLayer().Sync(fd); }
    int TakeMode(int fd, const std::string& path) override {
        return PosixFileLayer().TakeMode(fd, path);
    }
    int Rename(const std::string& from, const std::string& to) override {
        return PosixFileLayer().Rename(from, to);
    }
    void Remove(const std::string& path) override { PosixFileLayer().Remove(path); }
};

// Hands out at most `step` bytes per read and fails with `err` once `failAfter`
// bytes have been read; writes fail alike with writeErr_ once writeFailAfter_
// bytes have been written. Everything else goes to the real files.
class TFaultyFiles final : public TRealFiles {
  public:
    explicit TFaultyFiles(std::size_t step, std::size_t failAfter = SIZE_MAX, int err = EIO)
        : step_(step), failAfter_(failAfter), err_(err) {}

    ssize_t Read(int fd, char* buffer, std::size_t size) override {
        if (read_ >= failAfter_) return -err_;
        const std::size_t n = std::min({size, step_, failAfter_ - read_});
        const ssize_t got = PosixFileLayer().Read(fd, buffer, n);
        if (got > 0) read_ += static_cast<std::size_t>(got);
        ++reads_;
        if (onRead_) onRead_();
        return got;
    }
    ssize_t ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) override {
        if (onReadAt_) onReadAt_();
        if (readAtError_) return -readAtError_;
        return PosixFileLayer().ReadAt(fd, buffer, size, offset);
    }
    void Close(int fd) override {
        ++closes_;
        PosixFileLayer().Close(fd);
    }
    ssize_t Write(int fd, const char* data, std::size_t size) override {
        if (written_ >= writeFailAfter_) return -writeErr_;
        const ssize_t n =
            PosixFileLayer().Write(fd, data, std::min(size, writeFailAfter_ - written_));
        if (n > 0) written_ += static_cast<std::size_t>(n);
        return n;
    }

    std::function<void()> onRead_;
    std::function<void()> onReadAt_;
    // Set from the test while other threads read.
    std::atomic<int> readAtError_ = 0;  // reading back fails with this errno once set
    std::atomic<int> reads_ = 0;
    std::atomic<int> closes_ = 0;
    std::size_t writeFailAfter_ = SIZE_MAX;
    int writeErr_ = ENOSPC;

  private:
    std::size_t step_;
    std::size_t failAfter_;
    int err_;
    std::size_t read_ = 0;
    std::size_t written_ = 0;
};
