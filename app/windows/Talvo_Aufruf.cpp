/*
 * Turns the argument list into a TAufruf and supplies the texts for help and version. LiesAufruf
 * walks the arguments once and sends each file name through AbsoluterPfad; the folder it needs is
 * what ArbeitsOrdner finds. The functions share no state.
 */
#include "Talvo_Aufruf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "Talvo_Version.h"
#include "Uebersetzt.h"

// For "--help a -- --version" in /tmp the result is Art::Hilfe with the files /tmp/a and
// /tmp/--version. Empty arguments are dropped.
TAufruf LiesAufruf(const std::vector<std::string>& args, const std::string& ordner) {
    TAufruf aufruf;
    bool optionen = true;
    for (const std::string& arg : args) {
        if (optionen && arg == "--") {
            // Just the first "--" is swallowed; a second one is taken as a file name.
            optionen = false;
        } else if (optionen && arg == "--neues-fenster") {
            aufruf.neuesFenster = true;
        } else if (optionen && (arg == "--help" || arg == "--version")) {
            if (aufruf.art == TAufruf::Art::Betrachter)
                aufruf.art = arg == "--help" ? TAufruf::Art::Hilfe : TAufruf::Art::Version;
        } else if (!arg.empty()) {
            aufruf.dateien.push_back(AbsoluterPfad(arg, ordner));
        }
    }
    return aufruf;
}

// Works on the text alone: "././/b" below /tmp becomes /tmp/b, while ".." stays in the path.
std::string AbsoluterPfad(const std::string& pfad, const std::string& ordner) {
    if (pfad.empty() || pfad.front() == '/' || ordner.empty()) return pfad;
    std::string_view rest = pfad;
    while (rest.starts_with("./")) {
        rest.remove_prefix(2);
        while (rest.starts_with('/')) rest.remove_prefix(1);
    }
    // "." and "./" both leave nothing over and so name the folder itself.
    if (rest == ".") rest = {};
    std::string ergebnis = ordner;
    // The root folder already ends in a slash and gets no second one. back() is defined because an
    // empty ordner returned above.
    if (!rest.empty() && ergebnis.back() != '/') ergebnis += '/';
    return ergebnis.append(rest);
}

std::string ArbeitsOrdner() {
    struct stat hier {
    }, pwd{};
    if (::stat(".", &hier) != 0) return {};
    // $PWD is inherited and may be stale, so it counts only where device and inode match those of
    // ".".
    if (const char* p = std::getenv("PWD"); p && p[0] == '/' && ::stat(p, &pwd) == 0 &&
                                            pwd.st_dev == hier.st_dev && pwd.st_ino == hier.st_ino)
        return p;
    std::string ordner(4096, '\0');
    // ERANGE means the buffer is too short: 4096 bytes become 8192 and so on. Other errors give an
    // empty result.
    while (::getcwd(ordner.data(), ordner.size()) == nullptr) {
        if (errno != ERANGE) return {};
        ordner.resize(ordner.size() * 2);
    }
    // getcwd has written a terminating zero, so find succeeds and the unused tail is cut off.
    ordner.resize(ordner.find('\0'));
    return ordner;
}

std::string AufrufHilfe() {
    return Uebersetzt(
        "TAufruf",
        "Aufruf: talvo [--neues-fenster] [--] [DATEI ...]\n"
        "Zeigt ADIS-Dateien (ISO 11787): jede Entität einer Datei in einem Baum, die\n"
        "Wertzeilen der gewählten Entität als Tabelle. Talvo liest Dateien nur.\n"
        "\n"
        "Jede DATEI öffnet ein eigenes Fenster. Läuft schon ein Talvo (derselbe\n"
        "Benutzer, dieselbe Anzeige), übernimmt er die Dateien, kommt nach vorn, und\n"
        "dieser Aufruf endet sofort; ohne DATEI kommt er nur nach vorn.\n"
        "\n"
        "  --neues-fenster  ein eigener Talvo, der weder Dateien übergibt noch\n"
        "                   welche übernimmt\n"
        "  --help           diese Hilfe\n"
        "  --version        die Versionsnummer\n"
        "  --               alles Weitere ist ein Dateiname, auch wenn es mit \"-\"\n"
        "                   beginnt\n"
        "\n"
        "Jedes andere Argument ist ein Dateiname, so wie er angegeben ist.\n"
        "Einstellungen und die zuletzt geöffneten Dateien stehen in\n"
        "$XDG_CONFIG_HOME/Talvo.INI (sonst ~/.config/Talvo.INI).\n"
        "Zum Ausgeben als JSON oder CSV: talvo-export --help\n");
}

std::string AufrufVersion() { return std::string("talvo ") + kTalvoVersion + "\n"; }
