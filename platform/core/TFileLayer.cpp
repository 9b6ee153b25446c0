#include "TFileLayer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

namespace {

// A lease is broken by SIGIO to its holder, whose default action ends the
// program: another program opening the file for writing while the probe holds
// its lease would end the viewer. The break itself needs no handler, so the
// signal is ignored, once, unless someone installed a handler of their own.
void IgnoreLeaseBreaks() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction old {};
        if (::sigaction(SIGIO, nullptr, &old) == 0 && old.sa_handler == SIG_DFL &&
            !(old.sa_flags & SA_SIGINFO)) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            ::sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGIO, &ignore, nullptr);
        }
    });
}

// The process's umask, read without setting it: umask() can only read it by
// setting it, which other threads would see (a file the viewer makes
// meanwhile would get mode 0666). Linux shows it in /proc/self/status; where
// that is missing, the common 022 is assumed.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("Umask:"))
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    return 022;
}

TFileIdentity FromStat(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec,
            S_ISREG(st.st_mode)};
}

class TPosixFileLayer final : public TFileLayer {
  public:
    bool IsFile(const std::string& path) override {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
    }

    int IdentifyPath(const std::string& path, TFileIdentity& identity) override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return -errno;
        identity = FromStat(st);
        return 0;
    }

    int Identify(int fd, TFileIdentity& identity) override {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return -errno;
        identity = FromStat(st);
        return 0;
    }

    int OpenRead(const std::string& path) override {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) return -errno;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        return fd;
    }

    ssize_t Read(int fd, char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::read(fd, buffer, size);
            if (n >= 0) return n;
            if (errno != EINTR) return -errno;
        }
    }

    ssize_t ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) override {
        for (;;) {
            const ssize_t n = ::pread(fd, buffer, size, static_cast<off_t>(offset));
            if (n >= 0) return n;
            if (errno != EINTR) return -errno;
        }
    }

    // Linux refuses a read lease while anyone has the file open for writing.
    // The lease is only a probe and is given back at once; where leases are not
    // available (other owner without the right, some file systems) the file is read.
    bool HeldForWriting(int fd) override {
        IgnoreLeaseBreaks();
        if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
            return false;
        }
        return errno == EAGAIN;
    }

    void Close(int fd) override { ::close(fd); }

    Kind KindOf(const std::string& path) override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return Kind::Unknown;
        if (S_ISREG(st.st_mode)) return Kind::File;
        if (S_ISDIR(st.st_mode)) return Kind::Directory;
        if (S_ISFIFO(st.st_mode)) return Kind::Fifo;
        return Kind::Other;
    }

    int OpenPipe(const std::string& path) override {
        for (;;) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) return fd;
            if (errno != EINTR) return -errno;
        }
    }

    bool IsLink(const std::string& path) override {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }

    int CreateTemp(const std::string& prefix, std::string& name) override {
        std::string muster = prefix + "XXXXXX";
        const int fd = ::mkostemp(muster.data(), O_CLOEXEC);
        if (fd < 0) return -errno;
        name = std::move(muster);
        return fd;
    }

    int OpenWrite(const std::string& path) override {
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return fd < 0 ? -errno : fd;
    }

    ssize_t Write(int fd, const char* data, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::write(fd, data, size);
            if (n > 0 || (n == 0 && size == 0)) return n;
            if (n == 0) return -EIO;
            if (errno != EINTR) return -errno;
        }
    }

    int Sync(int fd) override { return ::fsync(fd) == 0 ? 0 : -errno; }

    int TakeMode(int fd, const std::string& path) override {
        struct stat st {};
        mode_t mode;
        if (::stat(path.c_str(), &st) == 0) {
            // Only root may give a file away; anyone else keeps the file as theirs.
            if (::fchown(fd, st.st_uid, st.st_gid) != 0 && errno != EPERM) return -errno;
            mode = st.st_mode & 07777;
        } else {
            mode = 0666 & ~CurrentUmask();
        }
        return ::fchmod(fd, mode) == 0 ? 0 : -errno;
    }

    int Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
    }

    void Remove(const std::string& path) override { ::unlink(path.c_str()); }
};

}  // namespace

TFileLayer& PosixFileLayer() {
    static TPosixFileLayer layer;
    return layer;
}
