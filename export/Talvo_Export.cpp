#include "Talvo_Export.h"

#include <memory>
#include <optional>
#include <ostream>

#include "EInOutError.h"
#include "TArbeit.h"
#include "TFileLayer.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Bericht.h"
#include "Talvo_Datensatz.h"
#include "Talvo_Eingabe.h"
#include "Talvo_ExportAufruf.h"
#include "Talvo_ExportHilfe.h"
#include "Talvo_Kommando.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Mitschrift.h"
#include "Talvo_Modell.h"
#include "Talvo_Schreiber.h"
#include "Talvo_Statistik.h"
#include "Talvo_StatistikAusgabe.h"
#include "Talvo_ZeilenLeser.h"
#include "Talvo_Zwischendatei.h"
#include "Uebersetzt.h"

namespace {

const TKommando kExport{"talvo-export", kExportHilfe};

// The view of the model by the call's rule.
void NachAufruf(TEntitaetsSicht& sicht, const TExportAufruf& a,
                const std::shared_ptr<const TLexikon>& lexikon) {
    sicht.SetLexikon(lexikon);
    sicht.SetAufbereitet(a.aufbereitet);
    sicht.SetUnterstrich(a.unterstrich);
}

// CSV and JSON Lines are written while the file is read.
bool Mitschreiben(const TExportAufruf& a) {
    return !a.uebersicht && !a.statistik && (a.csv || a.format == TExportAufruf::Format::JsonLines);
}

TMitschriftForm MitschriftForm(const TExportAufruf& a) {
    TMitschriftForm form;
    if (a.csv) {
        form.entitaet = static_cast<std::size_t>(a.entitaet - 1);
        form.trenner = a.trenner;
    } else {
        form.format = TMitschriftForm::Format::JsonLines;
        form.jsonLines.namen = a.namen;
    }
    return form;
}

// --csv N beyond the file's entities: status 2, and whoever typed an
// entity's number learns which one it is.
int KeineSolcheEntitaet(const TExportAufruf& a, const TAdisModell& modell, std::ostream& err) {
    std::string text = Einsetzen(Uebersetzt("Export", "Entität %1 gibt es nicht; die Datei hat %2"),
                                 {std::to_string(a.entitaet), std::to_string(modell.Anzahl())});
    std::string nummer = std::to_string(a.entitaet);
    if (nummer.size() < 6) nummer.insert(0, 6 - nummer.size(), '0');
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        if (modell.Entitaet(e).Nummer == nummer) {
            text += Einsetzen(Uebersetzt("Export",
                                         " (--csv zählt ab 1 in der Reihenfolge der "
                                         "Datei: Entität %1 ist die %2.)"),
                              {nummer, std::to_string(e + 1)});
            break;
        }
    }
    return Aufruffehler(kExport, err, text);
}

// What was read, judged before anything more is written: the status the
// call ends with, none where the output can follow.
std::optional<int> GelesenFalsch(const TExportAufruf& a, const std::string& name,
                                 const TLeseErgebnis& gelesen, const TAdisModell& modell,
                                 std::ostream& err) {
    // A file not read as its writer meant it gives no output that looks right.
    if (const auto warum = NichtWieGemeint(gelesen)) {
        err << kExport.name << ": " << name << ": " << *warum << '\n';
        return kExitFehler;
    }
    if (a.csv && modell.Anzahl() == 0) {
        // The file is at fault, not the call.
        err << kExport.name << ": " << name
            << Uebersetzt("Export", ": Die Datei enthält keine Entität (keine Zeile \"DH\")\n");
        return kExitFehler;
    }
    if (a.csv && static_cast<std::size_t>(a.entitaet) > modell.Anzahl())
        return KeineSolcheEntitaet(a, modell, err);
    return std::nullopt;
}

// A line that could not be read back, or a file that changed while it was
// exported, makes the output worthless, whatever was written: the message,
// and an output file stays as it was.
bool Unlesbar(const TAdisModell& modell, const std::string& name, std::ostream& err) {
    TZeilenLeser* leser = modell.Leser();
    if (!leser || (leser->Pruefe(), leser->Lesbar())) return false;
    err << kExport.name << ": " << name << ": "
        << (leser->GetZustand() == TZeilenLeser::Zustand::Geaendert
                ? Uebersetzt("Export", "Die Datei wurde während der Ausgabe geändert")
                : leser->Fehlertext())
        << '\n';
    return true;
}

// --statistik: every entity's fields, or with --csv N entity N's.
void SchreibeStatistik(std::ostream& ziel, const TExportAufruf& a, TEntitaetsSicht& sicht) {
    TStatistikSchreiber schreiber(ziel,
                                  a.format == TExportAufruf::Format::Csv
                                      ? TStatistikSchreiber::TFormat::Csv
                                      : TStatistikSchreiber::TFormat::Json,
                                  a.trenner);
    const std::size_t anzahl = sicht.Modell().Anzahl();
    for (std::size_t e = 0; e < anzahl; ++e) {
        if (a.csv && e != static_cast<std::size_t>(a.entitaet - 1)) continue;
        sicht.Zeige(e);
        const TEntitaetsStatistik statistik = BerechneStatistik(sicht);
        // A line that cannot be read back is said by the caller.
        if (statistik.Lesefehler) return;
        schreiber.Entitaet(sicht, statistik);
    }
    schreiber.Ende();
}

// One file into one output (standard output or -o).
class TEinzelExport {
  public:
    TEinzelExport(const TExportAufruf& a, std::shared_ptr<const TLexikon> lexikon,
                  TFileLayer& dateien)
        : a_(a),
          lexikon_(std::move(lexikon)),
          dateien_(dateien),
          name_(SichtbarerName(Eingabename(a.datei))) {}

    int Lauf(std::ostream& out, std::ostream& err);

  private:
    // The output file, once: there before the read where rows are written
    // while reading, so that a wrong path costs no time.
    std::ostream& Ziel(std::ostream& out) {
        if (!datei_ && !a_.ausgabe.empty())
            datei_ = std::make_unique<TAusgabeDatei>(a_.ausgabe, dateien_);
        return datei_ ? datei_->Strom() : out;
    }
    // Reads the file, writing along where the form allows; none where the
    // read failed (with the message).
    std::optional<TLeseErgebnis> Lies(std::ostream& out, std::ostream& err);

    const TExportAufruf& a_;
    std::shared_ptr<const TLexikon> lexikon_;
    TFileLayer& dateien_;
    const std::string name_;
    // Declared before the model, so that it goes after it: the model reads
    // value lines back from it until then.
    TZwischenDatei zwischen_{dateien_};
    TAdisModell modell_;
    std::unique_ptr<TAusgabeDatei> datei_;
    // The read, stopped by the writing along where that fails, so that no
    // more is read for output that is lost.
    TArbeit lesen_;
    std::optional<TMitschrift> mitschrift_;
};

std::optional<TLeseErgebnis> TEinzelExport::Lies(std::ostream& out, std::ostream& err) {
    TEntitaetsSicht sicht(modell_, nullptr);
    NachAufruf(sicht, a_, lexikon_);
    if (a_.zeichensatz) sicht.SetZeichensatz(*a_.zeichensatz);
    if (Mitschreiben(a_)) {
        mitschrift_.emplace(Ziel(out), sicht, a_.zeichensatz.has_value(), MitschriftForm(a_),
                            &lesen_);
        modell_.SetMitleser(&*mitschrift_);
    }
    TLeseErgebnis gelesen;
    try {
        gelesen = LiesEingabe(a_.datei, name_, a_.lf, a_.ohneKopf, zwischen_, modell_, dateien_,
                              mitschrift_ ? &lesen_ : nullptr);
    } catch (const EInOutError& e) {
        err << kExport.name << ": " << name_ << ": " << e.what() << '\n';
        return std::nullopt;
    }
    modell_.SetMitleser(nullptr);
    // Only a failed write stops the read: its error is raised here.
    if (gelesen.abgebrochen && mitschrift_) mitschrift_->Beende();
    return gelesen;
}

int TEinzelExport::Lauf(std::ostream& out, std::ostream& err) {
    const std::optional<TLeseErgebnis> gelesen = Lies(out, err);
    if (!gelesen) return kExitFehler;
    if (const auto status = GelesenFalsch(a_, name_, *gelesen, modell_, err)) return *status;

    std::ostream& ziel = Ziel(out);
    TEntitaetsSicht sicht(modell_, modell_.Leser());
    NachAufruf(sicht, a_, lexikon_);
    sicht.SetZeichensatz(a_.zeichensatz ? *a_.zeichensatz : modell_.Stand().zeichensatz);
    if (a_.uebersicht) {
        SchreibeUebersicht(ziel, modell_);
    } else if (a_.statistik) {
        SchreibeStatistik(ziel, a_, sicht);
    } else if (mitschrift_) {
        mitschrift_->Rest(sicht);
    } else {
        SchreibeJson(ziel, sicht);
    }
    ziel.flush();
    if (Unlesbar(modell_, name_, err)) return kExitFehler;
    if (datei_) {
        datei_->Abschliessen();
        return kExitOk;
    }
    return AusgabeOk(kExport, out, err) ? kExitOk : kExitFehler;
}

int Exportiere(const TExportAufruf& a, std::ostream& out, std::ostream& err, TFileLayer& dateien,
               bool fortschritt) {
    if (!a.ausgabe.empty() && a.datei != "-" && GleicheDatei(a.ausgabe, a.datei))
        return Aufruffehler(
            kExport, err, Uebersetzt("Export", "die Ausgabe darf nicht in die Eingabedatei gehen"));
    if (!a.ausgabe.empty() && !a.lexikon.empty() && GleicheDatei(a.ausgabe, a.lexikon))
        return Aufruffehler(
            kExport, err, Uebersetzt("Export", "die Ausgabe darf nicht in das Datenlexikon gehen"));

    // Read first, so that a wrong dictionary costs no time with a large file.
    std::shared_ptr<const TLexikon> lexikon;
    if (!a.lexikon.empty()) {
        if (const int s = LiesLexikon(kExport, a.lexikon, a.lf, dateien, err, lexikon)) return s;
    }
    if (!a.ordner.empty() || !a.sqlite.empty())
        return ExportiereDatensatz(a, lexikon, err, dateien, fortschritt);
    TEinzelExport einzel(a, std::move(lexikon), dateien);
    return einzel.Lauf(out, err);
}

}  // namespace

int ExportMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               TFileLayer& dateien, bool fortschritt) {
    const TExportAufruf a = LiesExportAufruf(args);
    if (const std::optional<int> status = Vorab(kExport, a.art, a.fehler, out, err)) return *status;
    // Whatever goes wrong ends here, after the output file and the spool are
    // gone: a message and status 1.
    return Fehlerleiter(kExport, err, SichtbarerName(Eingabename(a.datei)),
                        [&] { return Exportiere(a, out, err, dateien, fortschritt); });
}
