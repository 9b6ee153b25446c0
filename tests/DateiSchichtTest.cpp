// The operating system's file layer where it touches the whole process:
// signals and the umask.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "TFileLayer.h"
#include "TestFiles.h"

namespace {

bool LeasesHere(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const bool ok = ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
    ::close(fd);
    return ok;
}

// Another program opening the file for writing while the probe holds its
// lease breaks the lease with SIGIO; that must not end the program. A child
// process probes while this one opens the file for writing, then gets the
// signal once more for certain.
TEST(DateiSchicht, LeaseBreakDoesNotEndTheProgram) {
    TScratch scratch;
    const std::string path = scratch.Write("f.ads", "DH00001100800105052\r\n");
    if (!LeasesHere(path)) GTEST_SKIP() << "no leases here";
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        const int fd = PosixFileLayer().OpenRead(path);
        const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < ende) (void)PosixFileLayer().HeldForWriting(fd);
        ::kill(::getpid(), SIGIO);
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(kind, &status, WNOHANG) == 0) {
        const int w = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (w >= 0) ::close(w);
    }
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A new output file gets 0666 less the umask, and the umask stays as it is
// meanwhile: a file another thread makes at the same time gets its mode from
// the same umask.
TEST(DateiSchicht, NewFileModeLeavesTheUmaskAlone) {
    TScratch scratch;
    const mode_t vorher = ::umask(027);
    std::atomic<bool> fertig = false;
    std::atomic<int> falsch = 0;
    std::thread nebenher([&] {
        for (int i = 0; !fertig; ++i) {
            const std::string name = scratch.Path() + "/neben" + std::to_string(i % 50);
            ::unlink(name.c_str());
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            struct stat st {};
            if (fd >= 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0640) ++falsch;
            if (fd >= 0) ::close(fd);
        }
    });
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < ende) {
        std::string temp;
        const int fd = PosixFileLayer().CreateTemp(scratch.Path() + "/aus", temp);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(PosixFileLayer().TakeMode(fd, scratch.Path() + "/neu.json"), 0);
        struct stat st {};
        ASSERT_EQ(::fstat(fd, &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        ::close(fd);
        ::unlink(temp.c_str());
    }
    fertig = true;
    nebenher.join();
    ::umask(vorher);
    EXPECT_EQ(falsch, 0);
}

}  // namespace
