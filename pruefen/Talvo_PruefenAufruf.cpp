#include "Talvo_PruefenAufruf.h"

#include <algorithm>
#include <charconv>

namespace {

TPruefenAufruf Fehler(std::string what) {
    TPruefenAufruf a;
    a.art = TPruefenAufruf::Art::Fehler;
    a.fehler = std::move(what);
    return a;
}

}  // namespace

TPruefenAufruf LiesPruefenAufruf(const std::vector<std::string>& args) {
    TPruefenAufruf a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help") {
            a.art = TPruefenAufruf::Art::Hilfe;
            return a;
        } else if (arg == "--version") {
            a.art = TPruefenAufruf::Art::Version;
            return a;
        } else if (arg == "--streng") {
            a.streng = true;
        } else if (arg == "--lf") {
            a.lf = true;
        } else if (arg == "--ohne-kopf") {
            a.ohneKopf = true;
        } else if (arg == "--lexikon") {
            if (!hasValue || args[i + 1].empty())
                return Fehler("--lexikon braucht den Namen des Datenlexikons");
            a.lexikon = args[++i];
        } else if (arg == "--lexika") {
            if (!hasValue || args[i + 1].empty())
                return Fehler("--lexika braucht den Ordner der Datenlexika");
            a.lexika = args[++i];
        } else if (arg == "--zeichensatz") {
            if (!hasValue) return Fehler(ZeichensatzOptionFehler());
            const std::string& z = args[++i];
            if (!ZeichensatzOption(z, a.zeichensatz))
                return Fehler(ZeichensatzOptionFehler() + ", nicht \"" + z + "\"");
        } else if (arg == "--format") {
            if (!hasValue) return Fehler("--format braucht text, json, sarif oder adis");
            const std::string& f = args[++i];
            if (f == "text") {
                a.format = TPruefenAufruf::Format::Text;
            } else if (f == "json") {
                a.format = TPruefenAufruf::Format::Json;
            } else if (f == "sarif") {
                a.format = TPruefenAufruf::Format::Sarif;
            } else if (f == "adis") {
                a.format = TPruefenAufruf::Format::Adis;
            } else {
                return Fehler("--format braucht text, json, sarif oder adis, nicht \"" + f + "\"");
            }
        } else if (arg == "--max") {
            if (!hasValue) return Fehler("--max braucht eine Zahl");
            const std::string& n = args[++i];
            const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), a.max);
            if (n.empty() || ec != std::errc() || end != n.data() + n.size())
                return Fehler("--max braucht eine Zahl ab 0, nicht \"" + n + "\"");
        } else if (arg == "-o") {
            if (!hasValue || args[i + 1].empty())
                return Fehler("-o braucht den Namen der Ausgabedatei");
            a.ausgabe = args[++i];
            if (a.ausgabe == "-") a.ausgabe.clear();  // standard output, as without -o
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Fehler("unbekannte Option " + arg);
        } else {
            a.dateien.push_back(arg);
        }
    }
    if (a.dateien.empty()) return Fehler("keine Datei angegeben");
    if (std::count(a.dateien.begin(), a.dateien.end(), "-") > 1)
        return Fehler("die Standardeingabe (\"-\") lässt sich nur einmal lesen");
    if (a.format == TPruefenAufruf::Format::Adis && a.dateien.size() > 1)
        return Fehler("--format adis antwortet auf genau eine Datei");
    return a;
}
