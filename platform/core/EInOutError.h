// The I/O error that file access raises: a code and its German message.
#pragma once

#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
  public:
    // code is one of the program's I/O codes (2 file not found, 5 access denied, ...).
    explicit EInOutError(int code);
    // Maps a Linux errno onto those codes. An errno without a counterpart keeps
    // its number and is shown as "I/O-Fehler n", never under another code's text
    // (EIO is 5, but no "access denied"). A folder opened as a file (EISDIR) is
    // access denied.
    [[nodiscard]] static EInOutError FromErrno(int err);
    // The path names a pipe, a device or a socket: its lines cannot be read
    // back by position.
    [[nodiscard]] static EInOutError NotRegular(const std::string& path);
    [[nodiscard]] static EInOutError OutOfMemory();
    [[nodiscard]] int Code() const { return code_; }

    static constexpr int kSharingViolation = 32;
    static constexpr int kNotRegular = 1;
    static constexpr int kOutOfMemory = 8;

  private:
    EInOutError(int code, const std::string& message);
    int code_;
};

[[nodiscard]] std::string InOutMessage(int code);
