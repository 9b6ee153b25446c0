#include "Talvo_Export.h"

#include <unistd.h>

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "TFileSource.h"
#include "Talvo_Eingabe.h"
#include "Talvo_ExportAufruf.h"
#include "Talvo_ExportHilfe.h"
#include "Talvo_JsonLines.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Mitschrift.h"
#include "Talvo_Modell.h"
#include "Talvo_Sammlung.h"
#include "Talvo_Schreiber.h"
#include "Talvo_Version.h"
#include "Talvo_ZeilenLeser.h"
#include "Talvo_Zwischendatei.h"

namespace {

// The name messages give the input.
std::string Eingabename(const TExportAufruf& a) {
    return a.datei == "-" ? "Standardeingabe" : a.datei;
}

// Flushes standard output and says whether everything written arrived.
bool AusgabeOk(std::ostream& out, std::ostream& err) {
    out.flush();
    if (out) return true;
    const int fehler = SchreibFehler(out);
    err << "talvo-export: Standardausgabe: "
        << (fehler ? EInOutError::FromErrno(fehler).what() : "Schreibfehler") << '\n';
    return false;
}

int Exportiere(const TExportAufruf& a, std::ostream& out, std::ostream& err, TFileLayer& dateien,
               bool fortschritt) {
    auto usage = [&err](const std::string& what) {
        err << "talvo-export: " << what << "\nHilfe: talvo-export --help\n";
        return 2;
    };
    if (!a.ausgabe.empty() && a.datei != "-" && GleicheDatei(a.ausgabe, a.datei))
        return usage("die Ausgabe darf nicht in die Eingabedatei gehen");
    if (!a.ausgabe.empty() && !a.lexikon.empty() && GleicheDatei(a.ausgabe, a.lexikon))
        return usage("die Ausgabe darf nicht in das Datenlexikon gehen");

    // Read first, so that a wrong dictionary costs no time with a large file.
    std::shared_ptr<const TLexikon> lexikon;
    if (!a.lexikon.empty()) {
        try {
            lexikon = std::make_shared<const TLexikon>(a.lexikon, dateien, a.lf);
        } catch (const EKeinLexikon& e) {
            return usage(e.what());
        } catch (const EInOutError& e) {
            err << "talvo-export: " << a.lexikon << ": " << e.what() << '\n';
            return 1;
        }
    }

    if (!a.ziel.empty() || !a.sqlite.empty())
        return ExportiereSammlung(a, lexikon, err, dateien, fortschritt);

    const std::string name = Eingabename(a);
    // Declared before the model, so that it goes after it: the model reads
    // value lines back from it until then.
    TZwischenDatei zwischen(dateien);
    TAdisModell modell;
    TEntitaetsSicht sicht(modell, nullptr);
    sicht.SetLexikon(lexikon);
    sicht.SetAufbereitet(a.aufbereitet);
    sicht.SetUnterstrich(a.unterstrich);
    if (a.zeichensatz) sicht.SetZeichensatz(*a.zeichensatz);

    // CSV and JSON Lines are written while the file is read; the output file
    // is there before, and stays as it was unless everything goes well.
    const bool mitschreiben =
        !a.uebersicht && (a.csv || a.format == TExportAufruf::Format::JsonLines);
    std::unique_ptr<TAusgabeDatei> datei;
    if (mitschreiben && !a.ausgabe.empty())
        datei = std::make_unique<TAusgabeDatei>(a.ausgabe, dateien);
    std::optional<TMitschrift> mitschrift;
    if (mitschreiben) {
        TMitschriftForm form;
        if (a.csv) {
            form.entitaet = static_cast<std::size_t>(a.entitaet - 1);
            form.trenner = a.trenner;
        } else {
            form.format = TMitschriftForm::Format::JsonLines;
            form.jsonLines.namen = a.namen;
        }
        mitschrift.emplace(datei ? datei->Strom() : out, sicht, a.zeichensatz.has_value(), form);
        modell.SetMitleser(&*mitschrift);
    }
    TLeseErgebnis gelesen;
    try {
        gelesen = LiesEingabe(a.datei, name, a.lf, a.ohneKopf, zwischen, modell, dateien);
    } catch (const EInOutError& e) {
        err << "talvo-export: " << name << ": " << e.what() << '\n';
        return 1;
    }
    modell.SetMitleser(nullptr);
    // A file not read as its writer meant it gives no output that looks right.
    if (const auto warum = NichtWieGemeint(gelesen)) {
        err << "talvo-export: " << name << ": " << *warum << '\n';
        return 1;
    }
    if (a.csv && modell.Anzahl() == 0) {
        // The file is at fault, not the call.
        err << "talvo-export: " << name
            << ": Die Datei enthält keine Entität (keine Zeile \"DH\")\n";
        return 1;
    }
    if (a.csv && static_cast<std::size_t>(a.entitaet) > modell.Anzahl()) {
        std::string text = "Entität " + std::to_string(a.entitaet) +
                           " gibt es nicht; die Datei hat " + std::to_string(modell.Anzahl());
        // Whoever typed an entity's number learns which one it is.
        std::string nummer = std::to_string(a.entitaet);
        if (nummer.size() < 6) nummer.insert(0, 6 - nummer.size(), '0');
        for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
            if (modell.Entitaet(e).Nummer == nummer) {
                text += " (--csv zählt ab 1 in der Reihenfolge der Datei: Entität " + nummer +
                        " ist die " + std::to_string(e + 1) + ".)";
                break;
            }
        }
        return usage(text);
    }

    if (!datei && !a.ausgabe.empty()) datei = std::make_unique<TAusgabeDatei>(a.ausgabe, dateien);
    std::ostream& ziel = datei ? datei->Strom() : out;
    sicht = TEntitaetsSicht(modell, modell.Leser());
    sicht.SetLexikon(lexikon);
    sicht.SetAufbereitet(a.aufbereitet);
    sicht.SetUnterstrich(a.unterstrich);
    sicht.SetZeichensatz(a.zeichensatz ? *a.zeichensatz : modell.Stand().zeichensatz);
    if (a.uebersicht) {
        SchreibeUebersicht(ziel, modell);
    } else if (mitschrift) {
        mitschrift->Rest(sicht);
    } else {
        SchreibeJson(ziel, sicht);
    }
    ziel.flush();
    // A line that could not be read back, or a file that changed while it
    // was exported, makes the output worthless, whatever was written; an
    // output file then stays as it was.
    if (TZeilenLeser* leser = modell.Leser(); leser && (leser->Pruefe(), !leser->Lesbar())) {
        err << "talvo-export: " << name << ": "
            << (leser->GetZustand() == TZeilenLeser::Zustand::Geaendert
                    ? "Die Datei wurde während der Ausgabe geändert"
                    : leser->Fehlertext())
            << '\n';
        return 1;
    }
    if (datei) {
        datei->Abschliessen();
        return 0;
    }
    return AusgabeOk(out, err) ? 0 : 1;
}

}  // namespace

int ExportMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               TFileLayer& dateien, bool fortschritt) {
    const TExportAufruf a = LiesExportAufruf(args);
    switch (a.art) {
        case TExportAufruf::Art::Hilfe:
            out << kExportHilfe;
            return AusgabeOk(out, err) ? 0 : 1;
        case TExportAufruf::Art::Version:
            out << "talvo-export " << kTalvoVersion << '\n';
            return AusgabeOk(out, err) ? 0 : 1;
        case TExportAufruf::Art::Fehler:
            err << "talvo-export: " << a.fehler << "\nHilfe: talvo-export --help\n";
            return 2;
        case TExportAufruf::Art::Ausfuehren:
            break;
    }
    // Whatever goes wrong ends here, after the output file and the spool are
    // gone: a message and status 1.
    try {
        return Exportiere(a, out, err, dateien, fortschritt);
    } catch (const EExportFehler& e) {
        err << "talvo-export: " << e.Datei() << ": " << e.what() << '\n';
    } catch (const EInOutError& e) {
        err << "talvo-export: " << Eingabename(a) << ": " << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        err << "talvo-export: " << Eingabename(a) << ": " << EInOutError::OutOfMemory().what()
            << '\n';
    } catch (const std::length_error&) {
        err << "talvo-export: " << Eingabename(a) << ": " << EInOutError::OutOfMemory().what()
            << '\n';
    } catch (const std::exception& e) {
        err << "talvo-export: " << Eingabename(a) << ": " << e.what() << '\n';
    } catch (...) {
        err << "talvo-export: " << Eingabename(a) << ": unerwarteter Fehler\n";
    }
    return 1;
}
