#include "TFileSource.h"

#include "EInOutError.h"

TFileSource::TFileSource(const std::string& path, TFileLayer& files) : path_(path), files_(files) {
    // Asked before the open, which would block on a pipe without a writer.
    TFileIdentity before;
    if (const int err = files_.IdentifyPath(path, before); err < 0)
        throw EInOutError::FromErrno(-err);
    if (!before.regular) throw EInOutError::NotRegular();
    fd_ = files_.OpenRead(path);
    if (fd_ < 0) throw EInOutError::FromErrno(-fd_);
    // The path may have been swapped between the two steps; the descriptor decides.
    if (const int err = files_.Identify(fd_, identity_); err < 0 || !identity_.regular) {
        files_.Close(fd_);
        if (err < 0) throw EInOutError::FromErrno(-err);
        throw EInOutError::NotRegular();
    }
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

ssize_t TFileSource::ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = files_.ReadAt(fd_, buffer + done, size - done, offset + done);
        if (n < 0) return n;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

TFileSource::State TFileSource::Check() const {
    TFileIdentity now;
    if (files_.Identify(fd_, now) < 0) return State::Failed;
    // The change time moves also when the file is unlinked or renamed over:
    // it counts only while the path still names the file.
    TFileIdentity ohneCtime = now;
    ohneCtime.ctimeNs = identity_.ctimeNs;
    if (ohneCtime != identity_) return State::Changed;
    TFileIdentity named;
    if (files_.IdentifyPath(path_, named) < 0 || named.device != identity_.device ||
        named.inode != identity_.inode)
        return State::Replaced;
    return now.ctimeNs == identity_.ctimeNs ? State::Unchanged : State::Changed;
}
