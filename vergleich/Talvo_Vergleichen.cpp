/*
 * Takes one call of the program from its arguments to its exit status. VergleichenMain parses the
 * arguments, returns at once if Vorab already yields a status, and otherwise runs Vergleiche
 * inside Fehlerleiter. Vergleiche checks the output path, loads the dictionaries, probes both
 * inputs, compares them and writes the report. A step that fails writes its message to err and
 * returns its status early, so the output file is not opened until the comparison has run and both
 * readings were accepted.
 */
#include "Talvo_Vergleichen.h"

#include <memory>
#include <optional>
#include <ostream>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "TFileSource.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Kommando.h"
#include "Talvo_Lexikon.h"
#include "Talvo_LexikonWahl.h"
#include "Talvo_Vergleich.h"
#include "Talvo_VergleichenAufruf.h"
#include "Talvo_VergleichenHilfe.h"
#include "Talvo_VergleichsBericht.h"
#include "Talvo_Zwischendatei.h"
#include "Uebersetzt.h"

namespace {

const TKommando kVergleichen{"talvo-vergleich", kVergleichenHilfe};

// The files differ, as talvo-pruefen says of findings.
constexpr int kExitUnterschiede = 3;

// The dictionaries of the call: the one given, and the folder to choose from.
struct TLexika {
    // Null without --lexikon. Shared, since the options of both files may hold the same
    // dictionary.
    std::shared_ptr<const TLexikon> fest;
    // Null without --lexika, which LexikonFuer takes as the sign to use fest for both files.
    std::unique_ptr<TLexikonWahl> wahl;
};

// The output must go neither into a compared file nor into a dictionary.
std::optional<int> AusgabeFalsch(const TVergleichenAufruf& a, std::ostream& err) {
    if (a.ausgabe.empty()) return std::nullopt;
    // "-" is standard input and no path, so it is left out of the comparison.
    for (const std::string* datei : {&a.alt, &a.neu})
        if (*datei != "-" && GleicheDatei(a.ausgabe, *datei))
            return Aufruffehler(
                kVergleichen, err,
                Uebersetzt("Vergleichen",
                           "die Ausgabe darf nicht in eine verglichene Datei gehen"));
    if (!a.lexikon.empty() && GleicheDatei(a.ausgabe, a.lexikon))
        return Aufruffehler(
            kVergleichen, err,
            Uebersetzt("Vergleichen", "die Ausgabe darf nicht in das Datenlexikon gehen"));
    return std::nullopt;
}

// Fills lexika and returns kExitOk, or the status of the first failure once it is reported. Both
// options may be given together, and then both members are set. Has to run before LexikonFuer,
// which reads them.
int LiesLexika(const TVergleichenAufruf& a, TLexika& lexika, TFileLayer& dateien,
               std::ostream& err) {
    if (!a.lexikon.empty()) {
        if (const int s = LiesLexikon(kVergleichen, a.lexikon, a.lf, dateien, err, lexika.fest))
            return s;
    }
    if (a.lexika.empty()) return kExitOk;
    const TFileLayer::Kind art = dateien.KindOf(a.lexika);
    // A path known to be something else is a usage error. Unknown goes on to the listing below,
    // whose exception then gives the reason and an I/O status.
    if (art != TFileLayer::Kind::Directory && art != TFileLayer::Kind::Unknown)
        return Aufruffehler(kVergleichen, err,
                            a.lexika + Uebersetzt("Vergleichen", " ist kein Ordner (--lexika)"));
    lexika.wahl = std::make_unique<TLexikonWahl>(dateien, a.lf);
    // The list itself is dropped here. It is asked for early so that an unreadable folder ends the
    // run before the inputs are touched.
    try {
        (void)lexika.wahl->Liste(a.lexika);
    } catch (const EInOutError& e) {
        err << kVergleichen.name << ": " << a.lexika << ": " << e.what() << '\n';
        return kExitFehler;
    }
    return kExitOk;
}

// Called once per file, because the choice depends on the version in that file's header: the old
// and the new delivery may end up with different dictionaries. Without a folder both get fest,
// which may be null.
std::shared_ptr<const TLexikon> LexikonFuer(const TVergleichenAufruf& a, const std::string& lesen,
                                            TLexika& lexika, TFileLayer& dateien) {
    if (!lexika.wahl) return lexika.fest;
    return WaehleLexikon(lexika.fest, a.lexikon, lexika.wahl.get(), a.lexika,
                         KopfVersion(lesen, dateien))
        .Lexikon;
}

// A file not read as its writer meant it gives no comparison that looks right.
bool NichtWieGemeint(const TLeseErgebnis& gelesen, const std::string& name, std::ostream& err) {
    std::string warum;
    if (gelesen.lfOhneCr) warum = LfOhneCrText() + Uebersetzt("Vergleichen", ": --lf liest sie");
    // Replaces the text set above, so if both findings apply, the missing header alone is
    // reported.
    if (gelesen.beginntOhneDh)
        warum = OhneKopfText(gelesen.zeilenOhneKopf) +
                Uebersetzt("Vergleichen", ": --ohne-kopf liest sie");
    if (warum.empty()) return false;
    err << kVergleichen.name << ": " << name << ": " << warum << '\n';
    return true;
}

int Vergleiche(const TVergleichenAufruf& a, std::ostream& out, std::ostream& err,
               TFileLayer& dateien) {
    if (const auto falsch = AusgabeFalsch(a, err)) return *falsch;
    TLexika lexika;
    if (const int s = LiesLexika(a, lexika, dateien, err)) return s;
    const std::string nameAlt = Eingabename(a.alt), nameNeu = Eingabename(a.neu);
    // Declared at function level because LesbarerPfad works with them: they outlive the probing,
    // the comparison and the report.
    TZwischenDatei zwischenAlt(dateien), zwischenNeu(dateien);
    const std::string lesenAlt = LesbarerPfad(a.alt, nameAlt, zwischenAlt, dateien);
    const std::string lesenNeu = LesbarerPfad(a.neu, nameNeu, zwischenNeu, dateien);
    // Each file opened by itself first, so that a message names the one that fails.
    for (const auto& [lesen, name] :
         {std::pair{&lesenAlt, &nameAlt}, std::pair{&lesenNeu, &nameNeu}}) {
        try {
            // Opened and closed again at once; what counts is whether the constructor throws. The
            // message uses the display name, not the path actually read.
            const TFileSource probe(*lesen, dateien);
        } catch (const EInOutError& e) {
            err << kVergleichen.name << ": " << *name << ": " << e.what() << '\n';
            return kExitFehler;
        }
    }
    TVergleichsOptionen o;
    o.aufbereitet = a.aufbereitet;
    o.schluessel = a.schluessel;
    o.lexikonAlt = LexikonFuer(a, lesenAlt, lexika, dateien);
    o.lexikonNeu = LexikonFuer(a, lesenNeu, lexika, dateien);
    o.lfEndetZeile = a.lf;
    o.ohneKopf = a.ohneKopf;
    o.zeichensatz = a.zeichensatz;
    o.stoppBeiLfOhneCr = true;
    TVergleich vergleich(lesenAlt, lesenNeu, dateien, o);
    const TVergleichsErgebnis& r = vergleich.Vergleiche();
    // Asked before the output is opened, so a rejected reading writes no report. If both files
    // were misread, the old one alone is named.
    if (NichtWieGemeint(r.LesenAlt, nameAlt, err) || NichtWieGemeint(r.LesenNeu, nameNeu, err))
        return kExitFehler;

    // The output file is there only once everything is written.
    std::unique_ptr<TAusgabeDatei> datei;
    if (!a.ausgabe.empty()) datei = std::make_unique<TAusgabeDatei>(a.ausgabe, dateien);
    std::ostream& ziel = datei ? datei->Strom() : out;
    TVergleichsAusgabe ausgabe;
    ausgabe.Format = a.format;
    ausgabe.Max = a.max;
    ausgabe.NameAlt = nameAlt;
    ausgabe.NameNeu = nameNeu;
    SchreibeVergleich(ziel, vergleich, ausgabe);
    ziel.flush();
    // Differences are a result and not a failure: the report is written in full either way, and 3
    // merely tells the caller.
    const int status = r.Gleichwertig() ? kExitOk : kExitUnterschiede;
    if (datei) {
        datei->Abschliessen();
        return status;
    }
    // A failed write to standard output outranks the comparison: with differences found but not
    // written, the status is kExitFehler and not 3.
    return AusgabeOk(kVergleichen, out, err) ? status : kExitFehler;
}

}  // namespace

int VergleichenMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    TFileLayer& dateien) {
    const TVergleichenAufruf a = LiesVergleichenAufruf(args);
    if (const std::optional<int> status = Vorab(kVergleichen, a.art, a.fehler, out, err))
        return *status;
    return Fehlerleiter(kVergleichen, err, "", [&] { return Vergleiche(a, out, err, dateien); });
}
