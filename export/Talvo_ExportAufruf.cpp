/*
 * Turns the argument list into a TExportAufruf in two steps. LiesExportAufruf walks the arguments
 * from left to right and offers each one first to the shared options, then to the switches, then
 * to the options with a value; what none of them takes is an unknown option or a file name.
 * VerbindungsFehler then judges the finished combination, so the order in which options were typed
 * does not matter. TGegeben carries from the first step to the second what the result alone cannot
 * show. What is wrong comes back as a result with Art::Fehler and its text, and the first fault
 * found ends the work.
 */
#include "Talvo_ExportAufruf.h"

#include "Uebersetzt.h"

namespace {

// Starts from a fresh call, so nothing parsed before the fault survives in the result: datei and
// dateien are empty, and only art and fehler mean anything.
TExportAufruf Fehler(std::string what) {
    TExportAufruf a;
    a.art = TExportAufruf::Art::Fehler;
    a.fehler = std::move(what);
    return a;
}

// What was given explicitly, for the checks of what goes together.
struct TGegeben {
    // Both options have a default that can also be typed. After parsing, "--format json" and no
    // --format at all leave the same value in format, yet only the first contradicts --csv.
    bool format = false, bekannte = false;
};

// Leaves a unchanged when it returns false. An empty z has size 0 and is refused, and so is a
// character of several UTF-8 bytes, such as "§" with its two.
bool Trenner(const std::string& z, TExportAufruf& a) {
    if (z == "tab") {
        a.trenner = '\t';
    } else if (z.size() == 1 && static_cast<unsigned char>(z[0]) < 0x80 && z[0] != '"' &&
               z[0] != '\r' && z[0] != '\n') {
        // ASCII only: the output is UTF-8, and a byte of its own there is one character.
        a.trenner = z[0];
    } else {
        return false;
    }
    a.trennerGegeben = true;
    return true;
}

// Options with a value of talvo-export's own: args[i] taken with its value,
// i moved onto it; fehler says what is wrong. False for any other argument.
bool WertOption(const std::vector<std::string>& args, std::size_t& i, TExportAufruf& a,
                TGegeben& gegeben, std::string& fehler) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--csv") {
        // The comma expression sets fehler and still returns true: the option was recognised, only
        // its value is missing. With false the caller would go on trying the argument as something
        // else and lose this message.
        if (!hasValue)
            return fehler = Uebersetzt("Export", "--csv braucht die Nummer einer Entität"), true;
        // The next argument is the value whatever it looks like, so in "--csv --lf" the text
        // "--lf" is judged as the number and is not seen as an option.
        const std::string& n = args[++i];
        // The lower bound matters later, where entitaet - 1 is cast to std::size_t: 0 would wrap
        // round to a huge index. The upper bound has to wait until the file is read.
        if (!Zahl(n, a.entitaet) || a.entitaet < 1)
            fehler = Uebersetzt("Export", "--csv braucht eine Nummer ab 1, nicht \"") + n + "\"";
        a.csv = true;
    } else if (arg == "--separator") {
        // The || keeps args[++i] from being evaluated without a value, which would read past the
        // end of args.
        if (!hasValue || !Trenner(args[++i], a))
            fehler = Uebersetzt(
                "Export", "--separator braucht genau ein ASCII-Zeichen (außer Anführungszeichen)");
    } else if (arg == "--format") {
        if (!hasValue)
            return fehler = Uebersetzt("Export", "--format braucht json, jsonl oder csv"), true;
        const std::string& f = args[++i];
        if (f == "json") {
            a.format = TExportAufruf::Format::Json;
        } else if (f == "jsonl") {
            a.format = TExportAufruf::Format::JsonLines;
        } else if (f == "csv") {
            a.format = TExportAufruf::Format::Csv;
        } else {
            fehler =
                Uebersetzt("Export", "--format braucht json, jsonl oder csv, nicht \"") + f + "\"";
        }
        gegeben.format = true;
    } else if (arg == "--ziel") {
        // An empty folder name is refused because an empty ordner means "no --ziel" everywhere
        // else; the call would quietly become an export of a single file.
        if (!hasValue || args[i + 1].empty())
            return fehler = Uebersetzt("Export", "--ziel braucht einen Ordner"), true;
        a.ordner = args[++i];
    } else if (arg == "--sqlite") {
        if (!hasValue || args[i + 1].empty())
            return fehler = Uebersetzt("Export", "--sqlite braucht den Namen der Datenbank"), true;
        a.sqlite = args[++i];
    } else if (arg == "-j") {
        if (!hasValue) return fehler = Uebersetzt("Export", "-j braucht eine Zahl"), true;
        const std::string& n = args[++i];
        // 0 cannot be asked for, since jobs == 0 stands for the number of cores when -j is not
        // given.
        if (!Zahl(n, a.jobs) || a.jobs < 1 || a.jobs > 1024)
            fehler =
                Uebersetzt("Export", "-j braucht eine Zahl von 1 bis 1024, nicht \"") + n + "\"";
    } else if (arg == "--bekannte") {
        if (!hasValue)
            return fehler = Uebersetzt("Export", "--bekannte braucht ueberspringen oder ersetzen"),
                   true;
        const std::string& b = args[++i];
        if (b == "ueberspringen") {
            a.bekannte = TExportAufruf::Bekannte::Ueberspringen;
        } else if (b == "ersetzen") {
            a.bekannte = TExportAufruf::Bekannte::Ersetzen;
        } else {
            fehler =
                Uebersetzt("Export", "--bekannte braucht ueberspringen oder ersetzen, nicht \"") +
                b + "\"";
        }
        gegeben.bekannte = true;
    } else {
        return false;
    }
    return true;
}

// The switches of talvo-export's own; false for any other argument.
bool Schalter(const std::string& arg, TExportAufruf& a) {
    // The switches only set flags, so repeating one changes nothing; conflicts between them are
    // left to VerbindungsFehler.
    if (arg == "--underscore") {
        a.unterstrich = true;
    } else if (arg == "--aufbereitet") {
        a.aufbereitet = true;
    } else if (arg == "--summary") {
        a.uebersicht = true;
    } else if (arg == "--namen") {
        a.namen = true;
    } else if (arg == "--statistik") {
        a.statistik = true;
    } else {
        return false;
    }
    return true;
}

// What is wrong with a dataset's call (--ziel, --sqlite); empty where nothing.
std::string DatensatzFehler(const TExportAufruf& a, const TGegeben& gegeben) {
    // Names the option in the messages below. With both given it would say "--ziel", but the next
    // check returns before it is used.
    const std::string was = a.ordner.empty() ? "--sqlite" : "--ziel";
    if (!a.ordner.empty() && !a.sqlite.empty())
        return Uebersetzt("Export", "--ziel und --sqlite schließen einander aus");
    if (a.csv || a.uebersicht || !a.ausgabe.empty())
        return was + Uebersetzt("Export", " geht nicht mit --csv, --summary oder -o");
    for (const std::string& d : a.dateien)
        if (d == "-")
            return was + Uebersetzt("Export", " braucht Dateinamen, nicht die Standardeingabe");
    // Json is the default, so this also refuses --ziel without any --format: a dataset folder
    // needs its format spelled out.
    if (!a.ordner.empty() && a.format == TExportAufruf::Format::Json)
        return Uebersetzt("Export", "--ziel braucht --format jsonl oder csv");
    // Asks whether --format was typed, not for its value, because format holds Json here even when
    // nobody gave it.
    if (!a.sqlite.empty() && gegeben.format)
        return Uebersetzt("Export", "--format geht nicht mit --sqlite");
    return {};
}

// What is wrong with the options together; empty where nothing. Sets the
// format --csv implies.
std::string VerbindungsFehler(TExportAufruf& a, const TGegeben& gegeben) {
    // Has to stay a check of its own: LiesExportAufruf takes the first file without looking once
    // this function finds nothing wrong.
    if (a.dateien.empty()) return Uebersetzt("Export", "keine Datei angegeben");
    const bool datensatz = !a.ordner.empty() || !a.sqlite.empty();
    if (a.statistik) {
        if (datensatz || a.uebersicht || a.namen)
            return Uebersetzt(
                "Export", "--statistik geht nicht mit --ziel, --sqlite, --summary oder --namen");
        // Runs before --csv changes the format below, so it sees the format as it was typed or its
        // default.
        if (a.format == TExportAufruf::Format::JsonLines)
            return Uebersetzt("Export", "--statistik schreibt JSON oder CSV, nicht --format jsonl");
    }
    if (a.dateien.size() > 1 && !datensatz)
        return Uebersetzt("Export", "nur eine Datei auf einmal");
    // A dataset with --csv or --summary returns here, so the checks further down meet those two
    // only with a single file.
    if (datensatz)
        if (std::string f = DatensatzFehler(a, gegeben); !f.empty()) return f;
    if (a.csv) {
        // "--csv 2" alone passes although format still holds the default Json; "--csv 2 --format
        // json" is refused.
        if (gegeben.format && a.format != TExportAufruf::Format::Csv)
            return Uebersetzt("Export", "--csv schreibt CSV; --format ") +
                   std::string(a.format == TExportAufruf::Format::Json ? "json" : "jsonl") +
                   Uebersetzt("Export", " passt nicht dazu");
        // Later code goes by format: "--statistik --csv 2" writes its statistics as CSV because of
        // this line, and --namen with --csv fails the check below.
        a.format = TExportAufruf::Format::Csv;
    } else if (a.format == TExportAufruf::Format::Csv && !datensatz && !a.statistik) {
        // One CSV holds one entity's columns, so without --csv N there is nothing to say which
        // entity is meant.
        return Uebersetzt("Export",
                          "--format csv braucht --csv N (eine Entität), --statistik oder --ziel");
    }
    if (a.uebersicht && gegeben.format)
        return Uebersetzt("Export", "--format und --summary schließen einander aus");
    // This rules out --namen with --sqlite as well: --format may not be typed there, so format is
    // never JsonLines.
    if (a.namen && (a.lexikon.empty() || a.format != TExportAufruf::Format::JsonLines))
        return Uebersetzt("Export", "--namen braucht --lexikon und --format jsonl");
    // The default is Ueberspringen, so only the flag tells a typed "--bekannte ueberspringen" from
    // none.
    if (gegeben.bekannte && a.sqlite.empty())
        return Uebersetzt("Export", "--bekannte braucht --sqlite");
    if (a.csv && a.uebersicht)
        return Uebersetzt("Export", "--csv und --summary schließen einander aus");
    // The summary shows no values and no names.
    if (a.uebersicht && a.aufbereitet)
        return Uebersetzt("Export", "--aufbereitet und --summary schließen einander aus");
    if (a.uebersicht && !a.lexikon.empty())
        return Uebersetzt("Export", "--lexikon und --summary schließen einander aus");
    return {};
}

}  // namespace

// WertOption and GemeinsameOption move i onto the value they take, and the loop's ++i then steps
// past it.
TExportAufruf LiesExportAufruf(const std::vector<std::string>& args) {
    TExportAufruf a;
    TGegeben gegeben;
    std::string fehler;
    bool nurDateien = false;  // after "--"
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Comes first, so that after "--" a file named "--csv" can be given. A "-" there still
        // means standard input.
        if (nurDateien) {
            a.dateien.push_back(arg);
        } else if (arg == "--") {
            nurDateien = true;
        } else if (GemeinsameOption(args, i, a, fehler)) {
            if (!fehler.empty()) return Fehler(fehler);
            // Any Art other than Ausfuehren ends the parsing at once: later arguments are not
            // looked at, the combination is not checked and datei stays empty.
            if (a.art != TExportAufruf::Art::Ausfuehren) return a;
        } else if (Schalter(arg, a)) {
        } else if (WertOption(args, i, a, gegeben, fehler)) {
            if (!fehler.empty()) return Fehler(fehler);
        } else if (IstOption(arg)) {
            // Reached only after all three option functions have declined the argument, so an
            // option added to one of them needs no change here.
            return Fehler(Uebersetzt("Export", "unbekannte Option ") + arg);
        } else {
            a.dateien.push_back(arg);
        }
    }
    if (std::string f = VerbindungsFehler(a, gegeben); !f.empty()) return Fehler(f);
    // front() needs a file in dateien, and VerbindungsFehler has just refused a call without one;
    // the two must stay in this order.
    a.datei = a.dateien.front();
    return a;
}
