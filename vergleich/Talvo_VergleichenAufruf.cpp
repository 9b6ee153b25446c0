/*
 * Turns the argument list into a TVergleichenAufruf and checks its form, without opening a file.
 * LiesVergleichenAufruf goes through the arguments once, trying the shared options first, then its
 * own, and collects the rest as file names. Problems are not printed here: they come back as a
 * call of the kind Art::Fehler with the text in fehler.
 */
#include "Talvo_VergleichenAufruf.h"

#include "Uebersetzt.h"

namespace {

// Starts from a fresh call, so options read before the error are dropped and the caller sees
// defaults beside the message.
TVergleichenAufruf Fehler(std::string what) {
    TVergleichenAufruf a;
    a.art = TVergleichenAufruf::Art::Fehler;
    a.fehler = std::move(what);
    return a;
}

}  // namespace

// The first problem ends the reading. A repeated --format, --max or --lexika overrides the earlier
// one, while --schluessel adds up.
TVergleichenAufruf LiesVergleichenAufruf(const std::vector<std::string>& args) {
    TVergleichenAufruf a;
    std::vector<std::string> dateien;
    std::string fehler;
    // The helpers get i as well, to step over an option's value; otherwise that value would be
    // taken for a file name next.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (GemeinsameOption(args, i, a, fehler)) {
            if (!fehler.empty()) return Fehler(fehler);
            // An option that changes art settles the call: later arguments are not looked at, and
            // the two files are not required.
            if (a.art != TVergleichenAufruf::Art::Ausfuehren) return a;
        } else if (arg == "--aufbereitet") {
            a.aufbereitet = true;
        } else if (arg == "--lexika") {
            const std::string* ordner = OptionsWert(args, i);
            if (!ordner)
                return Fehler(
                    Uebersetzt("Vergleichen", "--lexika braucht den Ordner der Datenlexika"));
            a.lexika = *ordner;
        } else if (arg == "--schluessel") {
            const std::string* s = OptionsWert(args, i, true);
            if (!s)
                return Fehler(
                    Uebersetzt("Vergleichen", "--schluessel braucht ENTITAET:ITEM[+ITEM...]"));
            std::optional<TSchluesselWahl> w = LiesSchluesselWahl(*s);
            if (!w)
                return Fehler(
                    Uebersetzt(
                        "Vergleichen",
                        "--schluessel braucht ENTITAET:ITEM[+ITEM...] aus Ziffern, nicht \"") +
                    *s + "\"");
            // Kept in the order given and not checked for duplicates: two --schluessel options
            // leave two entries.
            a.schluessel.push_back(std::move(*w));
        } else if (arg == "--format") {
            const std::string* f = OptionsWert(args, i, true);
            if (!f)
                return Fehler(
                    Uebersetzt("Vergleichen", "--format braucht text, json, csv oder adis"));
            // Matched exactly, so "JSON" in capitals is refused.
            if (*f == "text") {
                a.format = TVergleichsFormat::Text;
            } else if (*f == "json") {
                a.format = TVergleichsFormat::Json;
            } else if (*f == "csv") {
                a.format = TVergleichsFormat::Csv;
            } else if (*f == "adis") {
                a.format = TVergleichsFormat::Adis;
            } else {
                return Fehler(Uebersetzt("Vergleichen",
                                         "--format braucht text, json, csv oder adis, nicht \"") +
                              *f + "\"");
            }
        } else if (arg == "--max") {
            const std::string* n = OptionsWert(args, i, true);
            if (!n) return Fehler(Uebersetzt("Vergleichen", "--max braucht eine Zahl"));
            if (!Zahl(*n, a.max))
                return Fehler(Uebersetzt("Vergleichen", "--max braucht eine Zahl ab 0, nicht \"") +
                              *n + "\"");
        } else if (IstOption(arg)) {
            // Has to follow the known options. "-" must not count as an option here, since it
            // stands for standard input and belongs in dateien.
            return Fehler(Uebersetzt("Vergleichen", "unbekannte Option ") + arg);
        } else {
            dateien.push_back(arg);
        }
    }
    // Counted at the end because options may stand between the files: "A --max 5 B" leaves A and
    // B, which is accepted, while one or three names are refused.
    if (dateien.size() != 2)
        return Fehler(Uebersetzt("Vergleichen", "zwei Dateien angeben: ALT NEU"));
    if (dateien[0] == "-" && dateien[1] == "-")
        return Fehler(
            Uebersetzt("Vergleichen", "die Standardeingabe (\"-\") lässt sich nur einmal lesen"));
    // The position alone decides which file is the old one.
    a.alt = dateien[0];
    a.neu = dateien[1];
    return a;
}
