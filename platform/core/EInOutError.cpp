/*
 * Turns a Linux errno into an exception that carries a numeric code and a message. FromErrno sends
 * the errno through InOutCode to the public constructor, which takes its text from InOutMessage,
 * while NotRegular brings its own text to the private one. The two switches are tied only by the
 * code numbers, so a code added to one has to be matched by hand in the other.
 */
#include "EInOutError.h"

#include <cerrno>

#include "Uebersetzt.h"

std::string InOutMessage(int code) {
    switch (code) {
        case 2:
            return Uebersetzt("EInOutError", "Datei nicht gefunden");
        case 3:
            return Uebersetzt("EInOutError", "Ungültiger Dateiname");
        case 4:
            return Uebersetzt("EInOutError", "Zu viele Dateien geöffnet");
        case 5:
            return Uebersetzt("EInOutError", "Dateizugriff verweigert");
        case EInOutError::kOutOfMemory:
            return Uebersetzt("EInOutError", "Nicht genug Arbeitsspeicher");
        case EInOutError::kSharingViolation:
            return Uebersetzt(
                "EInOutError",
                "Die Datei wird gerade von einem anderen Programm geschrieben (I/O-Fehler 32)");
        // InOutCode returns neither 100 nor 106; these texts serve errors constructed with the
        // code directly.
        case 100:
            return Uebersetzt("EInOutError", "Lesen nach Dateiende (EOF)");
        case 101:
            return Uebersetzt("EInOutError", "Kapazität der Diskette/Festplatte erschöpft");
        case 106:
            return Uebersetzt("EInOutError", "Ungültige numerische Eingabe");
        // A code without a case shows its number: EPIPE becomes 109 and reads "I/O-Fehler 109".
        default:
            return Einsetzen(Uebersetzt("EInOutError", "I/O-Fehler %1"), {std::to_string(code)});
    }
}

// Expects the positive errno. The file layer returns -errno, so TFileSource negates it first; a
// negative value would match no case and fall below kOhneEntsprechung.
int InOutCode(int err) {
    switch (err) {
        case ENOENT:
            return 2;
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG:
            return 3;
        case EILSEQ:  // a name the file system cannot store
            return EInOutError::kUngueltigerName;
        case EMFILE:
        case ENFILE:
            return 4;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:  // a folder where a file was meant is refused access, as ever
            return 5;
        case EBADF:
            return EInOutError::kUngueltigesHandle;
        case ENOMEM:
            return EInOutError::kOutOfMemory;
        case EXDEV:
            return EInOutError::kAndererDatentraeger;
        case ENXIO:
        case ENODEV:
            return EInOutError::kNichtBereit;
        case EIO:
            return EInOutError::kGeraetefehler;
        case ETXTBSY:
        case EBUSY:
        case EAGAIN:  // a lease or a mandatory lock held by another program
            return EInOutError::kSharingViolation;
        case ESTALE:
        case ENOTCONN:
        case ECONNABORTED:
        case ECONNRESET:
        case ETIMEDOUT:
        case EREMOTEIO:
            return EInOutError::kNetzFehler;
        case EEXIST:
            return EInOutError::kDateiVorhanden;
        case EINVAL:
        case ESPIPE:
            return EInOutError::kUngueltigerParameter;
        case ENOSPC:
        // An exhausted quota reads like a full disk, since either way no more can be written.
        case EDQUOT:
            return 101;
        case EPIPE:
            return EInOutError::kLeitungUnterbrochen;
        case ENOTEMPTY:
            return EInOutError::kOrdnerNichtLeer;
        case EFBIG:
        case EOVERFLOW:
            return EInOutError::kDateiZuGross;
        // The offset keeps errno numbers apart from the codes: EINTR is 4 on Linux and becomes
        // 10004, where a bare 4 would read "Zu viele Dateien geöffnet".
        default:
            return EInOutError::kOhneEntsprechung + err;
    }
}

EInOutError::EInOutError(int code) : EInOutError(code, InOutMessage(code)) {}

EInOutError::EInOutError(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

EInOutError EInOutError::FromErrno(int err) { return EInOutError(InOutCode(err)); }

// Needs the private constructor, because code 1 has no case in InOutMessage and would read
// "I/O-Fehler 1".
EInOutError EInOutError::NotRegular() {
    return EInOutError(kNotRegular, Uebersetzt("EInOutError", "Keine gewöhnliche Datei"));
}

EInOutError EInOutError::OutOfMemory() { return EInOutError(kOutOfMemory); }
