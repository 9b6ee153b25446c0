#include "Talvo_ExportAufruf.h"

#include "Uebersetzt.h"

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
    bool formatGegeben = false, bekannteGegeben = false;
    std::string fehler;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (GemeinsameOption(args, i, a, fehler)) {
            if (!fehler.empty()) return Fehler(fehler);
            if (a.art != TExportAufruf::Art::Ausfuehren) return a;
        } else if (arg == "--underscore") {
            a.unterstrich = true;
        } else if (arg == "--aufbereitet") {
            a.aufbereitet = true;
        } else if (arg == "--summary") {
            a.uebersicht = true;
        } else if (arg == "--csv") {
            if (!hasValue) return Fehler("--csv braucht die Nummer einer Entität");
            const std::string& n = args[++i];
            if (!Zahl(n, a.entitaet) || a.entitaet < 1)
                return Fehler("--csv braucht eine Nummer ab 1, nicht \"" + n + "\"");
            a.csv = true;
        } else if (arg == "--separator") {
            if (!hasValue) return Fehler("--separator braucht ein Zeichen");
            const std::string& z = args[++i];
            if (z == "tab") {
                a.trenner = '\t';
                a.trennerGegeben = true;
            } else if (z.size() == 1 && static_cast<unsigned char>(z[0]) < 0x80 && z[0] != '"' &&
                       z[0] != '\r' && z[0] != '\n') {
                // ASCII only: the output is UTF-8, and a byte of its own there is one character.
                a.trenner = z[0];
                a.trennerGegeben = true;
            } else {
                return Fehler(
                    "--separator braucht genau ein ASCII-Zeichen (außer Anführungszeichen)");
            }
        } else if (arg == "--format") {
            if (!hasValue) return Fehler("--format braucht json, jsonl oder csv");
            const std::string& f = args[++i];
            if (f == "json") {
                a.format = TExportAufruf::Format::Json;
            } else if (f == "jsonl") {
                a.format = TExportAufruf::Format::JsonLines;
            } else if (f == "csv") {
                a.format = TExportAufruf::Format::Csv;
            } else {
                return Fehler(
                    Uebersetzt("Export", "--format braucht json, jsonl oder csv, nicht \"") + f +
                    "\"");
            }
            formatGegeben = true;
        } else if (arg == "--ziel") {
            if (!hasValue || args[i + 1].empty())
                return Fehler(Uebersetzt("Export", "--ziel braucht einen Ordner"));
            a.ordner = args[++i];
        } else if (arg == "--sqlite") {
            if (!hasValue || args[i + 1].empty())
                return Fehler(Uebersetzt("Export", "--sqlite braucht den Namen der Datenbank"));
            a.sqlite = args[++i];
        } else if (arg == "-j") {
            if (!hasValue) return Fehler(Uebersetzt("Export", "-j braucht eine Zahl"));
            const std::string& n = args[++i];
            if (!Zahl(n, a.jobs) || a.jobs < 1 || a.jobs > 1024)
                return Fehler(
                    Uebersetzt("Export", "-j braucht eine Zahl von 1 bis 1024, nicht \"") + n +
                    "\"");
        } else if (arg == "--namen") {
            a.namen = true;
        } else if (arg == "--bekannte") {
            if (!hasValue)
                return Fehler(
                    Uebersetzt("Export", "--bekannte braucht ueberspringen oder ersetzen"));
            const std::string& b = args[++i];
            if (b == "ueberspringen") {
                a.bekannte = TExportAufruf::Bekannte::Ueberspringen;
            } else if (b == "ersetzen") {
                a.bekannte = TExportAufruf::Bekannte::Ersetzen;
            } else {
                return Fehler(
                    Uebersetzt("Export",
                               "--bekannte braucht ueberspringen oder ersetzen, nicht \"") +
                    b + "\"");
            }
            bekannteGegeben = true;
        } else if (IstOption(arg)) {
            return Fehler(Uebersetzt("Export", "unbekannte Option ") + arg);
        } else {
            a.dateien.push_back(arg);
        }
    }
    if (a.dateien.empty()) return Fehler(Uebersetzt("Export", "keine Datei angegeben"));
    a.datei = a.dateien.front();
    const bool datensatz = !a.ordner.empty() || !a.sqlite.empty();
    if (a.dateien.size() > 1 && !datensatz)
        return Fehler(Uebersetzt("Export", "nur eine Datei auf einmal"));
    if (!a.ordner.empty() && !a.sqlite.empty())
        return Fehler(Uebersetzt("Export", "--ziel und --sqlite schließen einander aus"));
    if (datensatz) {
        const std::string was = a.ordner.empty() ? "--sqlite" : "--ziel";
        if (a.csv || a.uebersicht || !a.ausgabe.empty())
            return Fehler(was + Uebersetzt("Export", " geht nicht mit --csv, --summary oder -o"));
        for (const std::string& d : a.dateien)
            if (d == "-")
                return Fehler(
                    was + Uebersetzt("Export", " braucht Dateinamen, nicht die Standardeingabe"));
        if (!a.ordner.empty() && a.format == TExportAufruf::Format::Json)
            return Fehler(Uebersetzt("Export", "--ziel braucht --format jsonl oder csv"));
        if (!a.sqlite.empty() && formatGegeben)
            return Fehler(Uebersetzt("Export", "--format geht nicht mit --sqlite"));
    }
    if (a.csv) {
        if (formatGegeben && a.format != TExportAufruf::Format::Csv)
            return Fehler(Uebersetzt("Export", "--csv schreibt CSV; --format ") +
                          std::string(a.format == TExportAufruf::Format::Json ? "json" : "jsonl") +
                          Uebersetzt("Export", " passt nicht dazu"));
        a.format = TExportAufruf::Format::Csv;
    } else if (a.format == TExportAufruf::Format::Csv && !datensatz) {
        return Fehler(
            Uebersetzt("Export", "--format csv braucht --csv N (eine Entität) oder --ziel"));
    }
    if (a.uebersicht && formatGegeben)
        return Fehler(Uebersetzt("Export", "--format und --summary schließen einander aus"));
    if (a.namen && (a.lexikon.empty() || a.format != TExportAufruf::Format::JsonLines))
        return Fehler(Uebersetzt("Export", "--namen braucht --lexikon und --format jsonl"));
    if (bekannteGegeben && a.sqlite.empty())
        return Fehler(Uebersetzt("Export", "--bekannte braucht --sqlite"));
    if (a.csv && a.uebersicht)
        return Fehler(Uebersetzt("Export", "--csv und --summary schließen einander aus"));
    // The summary shows no values and no names.
    if (a.uebersicht && a.aufbereitet)
        return Fehler(Uebersetzt("Export", "--aufbereitet und --summary schließen einander aus"));
    if (a.uebersicht && !a.lexikon.empty())
        return Fehler(Uebersetzt("Export", "--lexikon und --summary schließen einander aus"));
    return a;
}
