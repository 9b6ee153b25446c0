/*
 * Recognises the options two tools share and stores their values straight in the caller's fields
 * through the pointers in o. OptionsWert fetches the value behind an option and moves the shared
 * index, so the caller's loop does not read that value as an argument. A bad or absent value fills
 * fehler but still returns true: the caller has to look at both.
 */
#include "Talvo_Optionen.h"

#include "Uebersetzt.h"

const std::string* OptionsWert(const std::vector<std::string>& args, std::size_t& i,
                               bool leerErlaubt) {
    // With "-o" and "x" and i = 0 the result is "x" and i becomes 1; where nothing follows, i
    // stays.
    if (i + 1 >= args.size() || (!leerErlaubt && args[i + 1].empty())) return nullptr;
    return &args[++i];
}

bool GemeinsameOption(const std::vector<std::string>& args, std::size_t& i,
                      const TGemeinsameOptionen& o, std::string& fehler) {
    const std::string& arg = args[i];
    if (arg == "--help") {
        *o.art = TAufrufArt::Hilfe;
    } else if (arg == "--version") {
        *o.art = TAufrufArt::Version;
    } else if (arg == "--lf") {
        *o.lf = true;
    } else if (arg == "--ohne-kopf") {
        *o.ohneKopf = true;
    } else if (arg == "--lexikon") {
        const std::string* wert = OptionsWert(args, i);
        if (!wert) fehler = Uebersetzt("Kommando", "--lexikon braucht den Namen des Datenlexikons");
        if (wert) *o.lexikon = *wert;
    } else if (arg == "--zeichensatz") {
        // An empty value is let through, so ZeichensatzOption decides on it.
        const std::string* wert = OptionsWert(args, i, true);
        if (!wert) {
            fehler = ZeichensatzOptionFehler();
        } else if (!ZeichensatzOption(*wert, *o.zeichensatz)) {
            fehler =
                ZeichensatzOptionFehler() + Uebersetzt("Kommando", ", nicht \"") + *wert + "\"";
        }
    } else if (arg == "-o") {
        const std::string* wert = OptionsWert(args, i);
        if (!wert) fehler = Uebersetzt("Kommando", "-o braucht den Namen der Ausgabedatei");
        // "-" is standard output, as without -o.
        if (wert) *o.ausgabe = *wert == "-" ? std::string() : *wert;
    } else {
        return false;
    }
    return true;
}
