#include "EInOutError.h"

#include <cerrno>

std::string InOutMessage(int code) {
    switch (code) {
        case 2:
            return "Datei nicht gefunden";
        case 3:
            return "Ungültiger Dateiname";
        case 4:
            return "Zu viele Dateien geöffnet";
        case 5:
            return "Dateizugriff verweigert";
        case 100:
            return "Lesen nach Dateiende (EOF)";
        case 101:
            return "Kapazität der Diskette/Festplatte erschöpft";
        case 106:
            return "Ungültige numerische Eingabe";
        default:
            return "I/O-Fehler " + std::to_string(code);
    }
}

EInOutError::EInOutError(int code) : EInOutError(code, InOutMessage(code)) {}

EInOutError::EInOutError(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

EInOutError EInOutError::FromErrno(int err) {
    switch (err) {
        case ENOENT:
            return EInOutError(2);
        case ENOTDIR:
            return EInOutError(3);
        case EMFILE:
        case ENFILE:
            return EInOutError(4);
        case EACCES:
        case EPERM:
        case EISDIR:  // a folder where a file was meant is refused access, as ever
            return EInOutError(5);
        case ENOSPC:
            return EInOutError(101);
        default:
            return EInOutError(err, "I/O-Fehler " + std::to_string(err));
    }
}

EInOutError EInOutError::NotRegular(const std::string& path) {
    return EInOutError(kNotRegular, path + " ist keine gewöhnliche Datei");
}

EInOutError EInOutError::OutOfMemory() {
    return EInOutError(kOutOfMemory, "Nicht genug Arbeitsspeicher");
}
