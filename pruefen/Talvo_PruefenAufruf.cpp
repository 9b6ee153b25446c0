/*
 * Turns the argument list into a TPruefenAufruf in one pass from left to right, then checks the
 * rules that need the whole list. Each argument is offered to GemeinsameOption before the
 * checker's own options are tried, and what is no option becomes a file. The first error ends the
 * pass and reaches the caller through art and fehler, built by the helper Fehler.
 */
#include "Talvo_PruefenAufruf.h"

#include <algorithm>

#include "Uebersetzt.h"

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
    std::string fehler;
    bool nurDateien = false;  // after "--"
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (nurDateien) {
            // Behind "--" even "--max" is a file name.
            a.dateien.push_back(arg);
        } else if (arg == "--") {
            nurDateien = true;
        } else if (GemeinsameOption(args, i, a, fehler)) {
            // Tested before art, because GemeinsameOption also returns true for an option it knows
            // but could not accept.
            if (!fehler.empty()) return Fehler(fehler);
            // A call that asks for something other than a check is complete here, so the demand
            // for a file below does not apply to it.
            if (a.art != TPruefenAufruf::Art::Ausfuehren) return a;
        } else if (arg == "--streng") {
            a.streng = true;
        } else if (arg == "--lexika") {
            const std::string* ordner = OptionsWert(args, i);
            if (!ordner)
                return Fehler(Uebersetzt("Pruefen", "--lexika braucht den Ordner der Datenlexika"));
            a.lexika = *ordner;
        } else if (arg == "--format") {
            const std::string* f = OptionsWert(args, i, true);
            if (!f)
                return Fehler(
                    Uebersetzt("Pruefen", "--format braucht text, json, sarif oder adis"));
            if (*f == "text") {
                a.format = TPruefenAufruf::Format::Text;
            } else if (*f == "json") {
                a.format = TPruefenAufruf::Format::Json;
            } else if (*f == "sarif") {
                a.format = TPruefenAufruf::Format::Sarif;
            } else if (*f == "adis") {
                a.format = TPruefenAufruf::Format::Adis;
            } else {
                return Fehler(Uebersetzt("Pruefen",
                                         "--format braucht text, json, sarif oder adis, nicht \"") +
                              *f + "\"");
            }
        } else if (arg == "--max") {
            const std::string* n = OptionsWert(args, i, true);
            if (!n) return Fehler(Uebersetzt("Pruefen", "--max braucht eine Zahl"));
            if (!Zahl(*n, a.max))
                return Fehler(Uebersetzt("Pruefen", "--max braucht eine Zahl ab 0, nicht \"") + *n +
                              "\"");
        } else if (IstOption(arg)) {
            // Stands after the known options, so that a mistyped one is reported instead of being
            // opened as a file.
            return Fehler(Uebersetzt("Pruefen", "unbekannte Option ") + arg);
        } else {
            a.dateien.push_back(arg);
        }
    }
    if (a.dateien.empty()) return Fehler(Uebersetzt("Pruefen", "keine Datei angegeben"));
    // Counted over the finished list, so that "-- - -" is refused too.
    if (std::count(a.dateien.begin(), a.dateien.end(), "-") > 1)
        return Fehler(
            Uebersetzt("Pruefen", "die Standardeingabe (\"-\") lässt sich nur einmal lesen"));
    // Can only be checked at the end, since --format may stand before or after the files.
    if (a.format == TPruefenAufruf::Format::Adis && a.dateien.size() > 1)
        return Fehler(Uebersetzt("Pruefen", "--format adis antwortet auf genau eine Datei"));
    return a;
}
