#include "Talvo_Export.h"

#include <sys/stat.h>

#include <fstream>
#include <ostream>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "TFileSource.h"
#include "Talvo_ExportAufruf.h"
#include "Talvo_ExportFormat.h"
#include "Talvo_ExportHilfe.h"
#include "Talvo_Modell.h"
#include "Talvo_ZeilenLeser.h"

namespace {

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return a == b;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int Exportiere(const TAufruf& a, std::ostream& out, std::ostream& err, TFileLayer& dateien) {
    auto usage = [&err](const std::string& what) {
        err << "talvo-export: " << what << "\nHilfe: talvo-export --help\n";
        return 2;
    };
    if (!a.ausgabe.empty() && SameFile(a.ausgabe, a.datei))
        return usage("die Ausgabe darf nicht in die Eingabedatei gehen");

    TAdisModell modell;
    try {
        TLeseOptionen optionen;
        optionen.lfEndetZeile = a.lf;
        modell.Lies(a.datei, dateien, optionen);
    } catch (const EInOutError& e) {
        // That message names the file itself.
        err << "talvo-export: ";
        if (e.Code() != EInOutError::kNotRegular) err << a.datei << ": ";
        err << e.what() << '\n';
        return 1;
    }
    if (a.csv && static_cast<std::size_t>(a.entitaet) > modell.Anzahl())
        return usage("Entität " + std::to_string(a.entitaet) + " gibt es nicht; die Datei hat " +
                     std::to_string(modell.Anzahl()));

    std::ofstream datei;
    if (!a.ausgabe.empty()) {
        datei.open(a.ausgabe, std::ios::binary | std::ios::trunc);
        if (!datei) {
            err << "talvo-export: " << a.ausgabe << ": " << EInOutError::FromErrno(errno).what()
                << '\n';
            return 1;
        }
    }
    std::ostream& ziel = a.ausgabe.empty() ? out : datei;
    if (a.uebersicht) {
        SchreibeUebersicht(ziel, modell);
    } else if (a.csv) {
        SchreibeCsv(ziel, modell, static_cast<std::size_t>(a.entitaet - 1), a.trenner,
                    a.unterstrich);
    } else {
        SchreibeJson(ziel, modell, a.unterstrich);
    }
    ziel.flush();
    // A line that could not be read back, or a file that changed while it
    // was exported, makes the output worthless, whatever was written.
    if (TZeilenLeser* leser = modell.Leser(); leser && (leser->Pruefe(), !leser->Lesbar())) {
        err << "talvo-export: " << a.datei << ": "
            << (leser->GetZustand() == TZeilenLeser::Zustand::Geaendert
                    ? "Die Datei wurde während der Ausgabe geändert"
                    : leser->Fehlertext())
            << '\n';
        return 1;
    }
    if (!ziel) {
        err << "talvo-export: " << (a.ausgabe.empty() ? "Standardausgabe" : a.ausgabe)
            << ": Schreibfehler\n";
        return 1;
    }
    return 0;
}

}  // namespace

int ExportMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               TFileLayer& dateien) {
    const TAufruf a = LiesAufruf(args);
    switch (a.art) {
        case TAufruf::Art::Hilfe:
            out << kExportHilfe;
            return 0;
        case TAufruf::Art::Version:
            out << "talvo-export 1.2\n";
            return 0;
        case TAufruf::Art::Fehler:
            err << "talvo-export: " << a.fehler << "\nHilfe: talvo-export --help\n";
            return 2;
        case TAufruf::Art::Ausfuehren:
            break;
    }
    try {
        return Exportiere(a, out, err, dateien);
    } catch (const std::bad_alloc&) {
        err << "talvo-export: " << a.datei << ": Nicht genug Arbeitsspeicher\n";
    } catch (const std::exception& e) {
        err << "talvo-export: " << a.datei << ": " << e.what() << '\n';
    } catch (...) {
        err << "talvo-export: " << a.datei << ": unerwarteter Fehler\n";
    }
    return 1;
}
