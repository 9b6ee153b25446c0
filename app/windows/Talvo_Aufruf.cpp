#include "Talvo_Aufruf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

TAufruf LiesAufruf(const std::vector<std::string>& args, const std::string& ordner) {
    TAufruf aufruf;
    bool optionen = true;
    for (const std::string& arg : args) {
        if (optionen && arg == "--") {
            optionen = false;
        } else if (optionen && arg == "--neues-fenster") {
            aufruf.neuesFenster = true;
        } else if (!arg.empty()) {
            aufruf.dateien.push_back(AbsoluterPfad(arg, ordner));
        }
    }
    return aufruf;
}

std::string AbsoluterPfad(const std::string& pfad, const std::string& ordner) {
    if (pfad.empty() || pfad.front() == '/' || ordner.empty()) return pfad;
    std::string_view rest = pfad;
    while (rest.starts_with("./")) {
        rest.remove_prefix(2);
        while (rest.starts_with('/')) rest.remove_prefix(1);
    }
    if (rest == ".") rest = {};
    std::string ergebnis = ordner;
    if (!rest.empty() && ergebnis.back() != '/') ergebnis += '/';
    return ergebnis.append(rest);
}

std::string ArbeitsOrdner() {
    struct stat hier {
    }, pwd{};
    if (::stat(".", &hier) != 0) return {};
    if (const char* p = std::getenv("PWD"); p && p[0] == '/' && ::stat(p, &pwd) == 0 &&
                                            pwd.st_dev == hier.st_dev && pwd.st_ino == hier.st_ino)
        return p;
    std::string ordner(4096, '\0');
    while (::getcwd(ordner.data(), ordner.size()) == nullptr) {
        if (errno != ERANGE) return {};
        ordner.resize(ordner.size() * 2);
    }
    ordner.resize(ordner.find('\0'));
    return ordner;
}
