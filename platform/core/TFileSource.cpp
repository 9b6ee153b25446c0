#include "TFileSource.h"

#include "EInOutError.h"
#include "TFileLayer.h"

TFileSource::TFileSource(const std::string& path, TFileLayer& files) : files_(files) {
    fd_ = files_.OpenRead(path);
    if (fd_ < 0) throw EInOutError::FromErrno(-fd_);
    if (files_.HeldForWriting(fd_)) {
        files_.Close(fd_);
        throw EInOutError(EInOutError::kSharingViolation);
    }
}

TFileSource::~TFileSource() { files_.Close(fd_); }

std::size_t TFileSource::Read(char* buffer, std::size_t size) {
    const ssize_t n = files_.Read(fd_, buffer, size);
    if (n < 0) throw EInOutError::FromErrno(static_cast<int>(-n));
    return static_cast<std::size_t>(n);
}

std::size_t TFileSource::ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = files_.ReadAt(fd_, buffer + done, size - done, offset + done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}
