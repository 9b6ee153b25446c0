// The I/O error that file access raises: a code and its German message.
#pragma once

#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
  public:
    // code is one of the program's I/O codes (2 file not found, 5 access denied, ...).
    explicit EInOutError(int code);
    // Maps a Linux errno onto those codes, each errno the program can meet
    // explicitly (EIO is not "access denied", EPIPE no sharing violation). An
    // errno without a counterpart becomes kOhneEntsprechung plus its number,
    // shown as "I/O-Fehler n", so that it never takes another code's text.
    [[nodiscard]] static EInOutError FromErrno(int err);
    // The file is a pipe, a device or a socket: its lines cannot be read back
    // by position. The message leaves the name to the caller, as every other one.
    [[nodiscard]] static EInOutError NotRegular();
    [[nodiscard]] static EInOutError OutOfMemory();
    [[nodiscard]] int Code() const { return code_; }

    static constexpr int kNotRegular = 1;
    static constexpr int kOutOfMemory = 8;
    static constexpr int kSharingViolation = 32;  // held open for writing by another program
    static constexpr int kUngueltigerName = 123;
    // Codes without a text of their own, for errnos that have a counterpart.
    static constexpr int kUngueltigesHandle = 6;
    static constexpr int kAndererDatentraeger = 17;
    static constexpr int kNichtBereit = 21;
    static constexpr int kGeraetefehler = 31;
    static constexpr int kNetzFehler = 59;
    static constexpr int kDateiVorhanden = 80;
    static constexpr int kUngueltigerParameter = 87;
    static constexpr int kLeitungUnterbrochen = 109;
    static constexpr int kOrdnerNichtLeer = 145;
    static constexpr int kDateiZuGross = 223;
    // Above every code of the table.
    static constexpr int kOhneEntsprechung = 10000;

  private:
    EInOutError(int code, const std::string& message);
    int code_;
};

// The message of a code: the table's text, or "I/O-Fehler n".
[[nodiscard]] std::string InOutMessage(int code);
// The code an errno is shown with (see EInOutError::FromErrno).
[[nodiscard]] int InOutCode(int err);
