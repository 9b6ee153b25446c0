#include "Talvo_ExportAufruf.h"

#include <charconv>

namespace {

TExportAufruf Fehler(std::string what) {
    TExportAufruf a;
    a.art = TExportAufruf::Art::Fehler;
    a.fehler = std::move(what);
    return a;
}

}  // namespace

TExportAufruf LiesExportAufruf(const std::vector<std::string>& args) {
    TExportAufruf a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help") {
            a.art = TExportAufruf::Art::Hilfe;
            return a;
        } else if (arg == "--version") {
            a.art = TExportAufruf::Art::Version;
            return a;
        } else if (arg == "--underscore") {
            a.unterstrich = true;
        } else if (arg == "--lf") {
            a.lf = true;
        } else if (arg == "--aufbereitet") {
            a.aufbereitet = true;
        } else if (arg == "--lexikon") {
            if (!hasValue || args[i + 1].empty())
                return Fehler("--lexikon braucht den Namen des Datenlexikons");
            a.lexikon = args[++i];
        } else if (arg == "--zeichensatz") {
            if (!hasValue) return Fehler("--zeichensatz braucht auto, cp1252 oder utf-8");
            const std::string& z = args[++i];
            if (z == "cp1252") {
                a.zeichensatz = TZeichensatz::Cp1252;
            } else if (z == "utf-8" || z == "utf8") {
                a.zeichensatz = TZeichensatz::Utf8;
            } else if (z != "auto") {
                return Fehler("--zeichensatz braucht auto, cp1252 oder utf-8, nicht \"" + z + "\"");
            }
        } else if (arg == "--summary") {
            a.uebersicht = true;
        } else if (arg == "--csv") {
            if (!hasValue) return Fehler("--csv braucht die Nummer einer Entität");
            const std::string& n = args[++i];
            const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), a.entitaet);
            if (ec != std::errc() || end != n.data() + n.size() || a.entitaet < 1)
                return Fehler("--csv braucht eine Nummer ab 1, nicht \"" + n + "\"");
            a.csv = true;
        } else if (arg == "--separator") {
            if (!hasValue) return Fehler("--separator braucht ein Zeichen");
            const std::string& z = args[++i];
            if (z == "tab") {
                a.trenner = '\t';
            } else if (z.size() == 1 && static_cast<unsigned char>(z[0]) < 0x80 && z[0] != '"' &&
                       z[0] != '\r' && z[0] != '\n') {
                // ASCII only: the output is UTF-8, and a byte of its own there is one character.
                a.trenner = z[0];
            } else {
                return Fehler(
                    "--separator braucht genau ein ASCII-Zeichen (außer Anführungszeichen)");
            }
        } else if (arg == "-o") {
            if (!hasValue || args[i + 1].empty())
                return Fehler("-o braucht den Namen der Ausgabedatei");
            a.ausgabe = args[++i];
            if (a.ausgabe == "-") a.ausgabe.clear();  // standard output, as without -o
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Fehler("unbekannte Option " + arg);
        } else if (a.datei.empty()) {
            a.datei = arg;
        } else {
            return Fehler("nur eine Datei auf einmal");
        }
    }
    if (a.datei.empty()) return Fehler("keine Datei angegeben");
    if (a.csv && a.uebersicht) return Fehler("--csv und --summary schließen einander aus");
    // The summary shows no values and no names.
    if (a.uebersicht && a.aufbereitet)
        return Fehler("--aufbereitet und --summary schließen einander aus");
    if (a.uebersicht && !a.lexikon.empty())
        return Fehler("--lexikon und --summary schließen einander aus");
    return a;
}
