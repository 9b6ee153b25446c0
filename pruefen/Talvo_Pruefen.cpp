#include "Talvo_Pruefen.h"

#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "TFileSource.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Bericht.h"
#include "Talvo_Kommando.h"
#include "Talvo_Lexikon.h"
#include "Talvo_LexikonPruefung.h"
#include "Talvo_LexikonWahl.h"
#include "Talvo_PruefenAufruf.h"
#include "Talvo_PruefenHilfe.h"
#include "Talvo_Pruefung.h"
#include "Talvo_PruefungNebenher.h"
#include "Talvo_Version.h"
#include "Talvo_Zwischendatei.h"
#include "Uebersetzt.h"

namespace {

const TKommando kPruefen{"talvo-pruefen", kPruefenHilfe};

// The status of one file; of several the worst counts: 1 before 3 before 0.
int Status(const TPruefBericht& b, bool streng) {
    if (!b.Fehler.empty()) return 1;
    const TBefundSammlung& s = *b.Befunde;
    return s.Anzahl(TStufe::Fehler) || (streng && s.Anzahl(TStufe::Warnung)) ? 3 : 0;
}

int Schlimmer(int a, int b) {
    auto rang = [](int s) { return s == 1 ? 2 : s == 3 ? 1 : 0; };
    return rang(b) > rang(a) ? b : a;
}

// One file, checked: its report, the open file (for the ADIS reply) and the
// spool it may have been read from. All of it goes when the file's part of
// the report is written, so that one file at a time is open.
struct TGeprueft {
    TPruefBericht bericht;
    std::unique_ptr<TBefundSammlung> sammlung;
    std::unique_ptr<TZwischenDatei> zwischen;
    std::unique_ptr<TFileSource> quelle;
};

// The dictionaries of the call: the one given, and the folder to choose from.
struct TLexika {
    std::shared_ptr<const TLexikon> fest;
    std::unique_ptr<TLexikonWahl> wahl;
};

// Chooses the file's dictionary and says which in its report; null for none.
std::shared_ptr<const TLexikon> LexikonFuer(const TPruefenAufruf& a, const std::string& lesen,
                                            TLexika& lexika, TFileLayer& dateien,
                                            TPruefBericht& bericht) {
    if (!lexika.fest && !lexika.wahl) return nullptr;
    TLexikonAuswahl auswahl =
        WaehleLexikon(lexika.fest, a.lexikon, lexika.wahl.get(), a.lexika,
                      lexika.wahl ? KopfVersion(lesen, dateien) : std::nullopt);
    bericht.Lexikon = std::move(auswahl.Herkunft);
    return std::move(auswahl.Lexikon);
}

// Checks one file into g; a file that cannot be read is named on err and in
// its report.
void PruefeDatei(const TPruefenAufruf& a, const std::string& datei, TGeprueft& g,
                 TFileLayer& dateien, const TPruefOptionen& optionen, TLexika& lexika,
                 std::ostream& err) {
    g.bericht.Datei = datei;
    g.bericht.Name = Eingabename(datei);
    try {
        g.zwischen = std::make_unique<TZwischenDatei>(dateien);
        const std::string lesen = LesbarerPfad(datei, g.bericht.Name, *g.zwischen, dateien);
        const std::shared_ptr<const TLexikon> lexikon =
            LexikonFuer(a, lesen, lexika, dateien, g.bericht);
        std::optional<TLexikonPruefung> regeln;
        std::optional<TPruefungNebenher> nebenher;
        TPruefOptionen mitLexikon = optionen;
        if (lexikon) {
            mitLexikon.erweiterung = &regeln.emplace(*lexikon);
            // A second core judges the values while the first reads.
            if (std::thread::hardware_concurrency() > 1)
                mitLexikon.erweiterung = &nebenher.emplace(*regeln, a.max);
        }
        g.quelle = std::make_unique<TFileSource>(lesen, dateien);
        g.sammlung = std::make_unique<TBefundSammlung>(a.max);
        g.bericht.Befunde = g.sammlung.get();
        g.bericht.Ergebnis = PruefeAdis(*g.quelle, *g.sammlung, mitLexikon);
        // Findings of a file that changed meanwhile are of neither version.
        const TFileSource::State stand = g.quelle->Check();
        if (stand == TFileSource::State::Changed || stand == TFileSource::State::Failed) {
            g.bericht.Fehler =
                stand == TFileSource::State::Changed
                    ? Uebersetzt("Pruefen", "Die Datei wurde während der Prüfung geändert")
                    : EInOutError(5).what();
            err << kPruefen.name << ": " << g.bericht.Name << ": " << g.bericht.Fehler << '\n';
        }
    } catch (const EExportFehler& e) {
        g.bericht.Fehler = e.what();
        err << kPruefen.name << ": " << e.Datei() << ": " << e.what() << '\n';
    } catch (const EInOutError& e) {
        g.bericht.Fehler = e.what();
        err << kPruefen.name << ": " << g.bericht.Name << ": " << e.what() << '\n';
    }
}

// The output must go neither into a checked file nor into a dictionary.
std::optional<int> AusgabeFalsch(const TPruefenAufruf& a, std::ostream& err) {
    if (a.ausgabe.empty()) return std::nullopt;
    for (const std::string& datei : a.dateien)
        if (datei != "-" && GleicheDatei(a.ausgabe, datei))
            return Aufruffehler(
                kPruefen, err,
                Uebersetzt("Pruefen", "die Ausgabe darf nicht in eine geprüfte Datei gehen"));
    if (!a.lexikon.empty() && GleicheDatei(a.ausgabe, a.lexikon))
        return Aufruffehler(
            kPruefen, err,
            Uebersetzt("Pruefen", "die Ausgabe darf nicht in das Datenlexikon gehen"));
    return std::nullopt;
}

// Loads the dictionary given and lists the folder of dictionaries: 0, or
// the status the call ends with.
int LiesLexika(const TPruefenAufruf& a, TLexika& lexika, TFileLayer& dateien, std::ostream& err) {
    if (!a.lexikon.empty()) {
        if (const int s = LiesLexikon(kPruefen, a.lexikon, a.lf, dateien, err, lexika.fest))
            return s;
    }
    if (a.lexika.empty()) return kExitOk;
    const TFileLayer::Kind art = dateien.KindOf(a.lexika);
    if (art != TFileLayer::Kind::Directory && art != TFileLayer::Kind::Unknown)
        return Aufruffehler(kPruefen, err,
                            a.lexika + Uebersetzt("Pruefen", " ist kein Ordner (--lexika)"));
    lexika.wahl = std::make_unique<TLexikonWahl>(dateien, a.lf);
    try {
        for (const TLexikonDatei& d : lexika.wahl->Liste(a.lexika))
            if (!a.ausgabe.empty() && GleicheDatei(a.ausgabe, d.Pfad))
                return Aufruffehler(
                    kPruefen, err,
                    Uebersetzt("Pruefen", "die Ausgabe darf nicht in ein Datenlexikon gehen"));
    } catch (const EInOutError& e) {
        err << kPruefen.name << ": " << a.lexika << ": " << e.what() << '\n';
        return kExitFehler;
    }
    return kExitOk;
}

TBerichtStrom::Format StromFormat(TPruefenAufruf::Format f) {
    switch (f) {
        case TPruefenAufruf::Format::Json:
            return TBerichtStrom::Format::Json;
        case TPruefenAufruf::Format::Sarif:
            return TBerichtStrom::Format::Sarif;
        default:
            return TBerichtStrom::Format::Text;
    }
}

// Checks the files one after the other into ziel, each file's part of the
// report written before the next is opened; returns the status.
int PruefeAlle(const TPruefenAufruf& a, std::ostream& ziel, std::ostream& err, TFileLayer& dateien,
               TLexika& lexika) {
    TPruefOptionen optionen;
    optionen.lfEndetZeile = a.lf;
    optionen.ohneKopf = a.ohneKopf;
    optionen.zeichensatz = a.zeichensatz;
    optionen.maxWartend = a.max;
    int status = 0;
    if (a.format == TPruefenAufruf::Format::Adis) {
        // The reply reads the faulty lines back from the file it answers.
        TGeprueft g;
        PruefeDatei(a, a.dateien.front(), g, dateien, optionen, lexika, err);
        if (g.quelle && g.bericht.Befunde) BerichtAdis(ziel, g.bericht, *g.quelle, a.lf);
        return Status(g.bericht, a.streng);
    }
    TBerichtStrom strom(ziel, StromFormat(a.format), kTalvoVersion);
    for (const std::string& datei : a.dateien) {
        TGeprueft g;
        PruefeDatei(a, datei, g, dateien, optionen, lexika, err);
        status = Schlimmer(status, Status(g.bericht, a.streng));
        strom.Datei(g.bericht);
    }
    strom.Ende();
    return status;
}

int Pruefe(const TPruefenAufruf& a, std::ostream& out, std::ostream& err, TFileLayer& dateien) {
    if (const auto falsch = AusgabeFalsch(a, err)) return *falsch;
    TLexika lexika;
    if (const int s = LiesLexika(a, lexika, dateien, err)) return s;
    // The output file is there before the first file is checked, and stays
    // as it was unless everything goes well.
    std::unique_ptr<TAusgabeDatei> datei;
    if (!a.ausgabe.empty()) datei = std::make_unique<TAusgabeDatei>(a.ausgabe, dateien);
    std::ostream& ziel = datei ? datei->Strom() : out;
    const int status = PruefeAlle(a, ziel, err, dateien, lexika);
    ziel.flush();
    if (datei) {
        datei->Abschliessen();
        return status;
    }
    return AusgabeOk(kPruefen, out, err) ? status : kExitFehler;
}

}  // namespace

int PruefenMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                TFileLayer& dateien) {
    const TPruefenAufruf a = LiesPruefenAufruf(args);
    if (const std::optional<int> status = Vorab(kPruefen, a.art, a.fehler, out, err))
        return *status;
    // Whatever goes wrong ends here, after the output file and the spools are
    // gone: a message and status 1.
    return Fehlerleiter(kPruefen, err, a.dateien.size() == 1 ? Eingabename(a.dateien[0]) : "",
                        [&] { return Pruefe(a, out, err, dateien); });
}
