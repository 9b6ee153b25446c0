// Small helpers for tests that need files and failing file access.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "TFileLayer.h"

// A scratch folder; files written into it go when the test ends.
class TScratch {
  public:
    TScratch() = default;
    TScratch(const TScratch&) = delete;
    TScratch& operator=(const TScratch&) = delete;
    // By the bytes of the names: Qt's removal skips a name that is no UTF-8.
    ~TScratch() {
        std::error_code fehler;
        std::filesystem::remove_all(Path(), fehler);
    }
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

// All bytes of a file; empty where it cannot be read.
inline std::string Inhalt(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    std::stringstream inhalt;
    inhalt << in.rdbuf();
    return inhalt.str();
}

// Moves the file's modification time a second on. File times move in steps
// of milliseconds; a change right after loading must not hide behind that.
inline void SpaeterGeaendert(const std::string& path) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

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

// A disk that fills after `frei` bytes written (every later write fails with
// ENOSPC), counting the bytes read in all and those read after the first
// write that failed: how much work went on for output that was lost.
class TVolleFiles final : public TRealFiles {
  public:
    explicit TVolleFiles(std::size_t frei) : frei_(frei) {}

    ssize_t Read(int fd, char* buffer, std::size_t size) override {
        return Zaehle(PosixFileLayer().Read(fd, buffer, size));
    }
    ssize_t ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) override {
        return Zaehle(PosixFileLayer().ReadAt(fd, buffer, size, offset));
    }
    ssize_t Write(int fd, const char* data, std::size_t size) override {
        if (voll_ || geschrieben_ >= frei_) {
            voll_ = true;
            return -ENOSPC;
        }
        const ssize_t n = PosixFileLayer().Write(fd, data, std::min(size, frei_ - geschrieben_));
        if (n > 0) geschrieben_ += static_cast<std::size_t>(n);
        return n;
    }

    std::atomic<std::uint64_t> gelesen_{0}, gelesenDanach_{0};

  private:
    ssize_t Zaehle(ssize_t n) {
        if (n > 0) {
            gelesen_ += static_cast<std::uint64_t>(n);
            if (voll_) gelesenDanach_ += static_cast<std::uint64_t>(n);
        }
        return n;
    }

    const std::size_t frei_;
    std::atomic<std::size_t> geschrieben_{0};
    std::atomic<bool> voll_{false};
};
