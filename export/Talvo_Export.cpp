#include "Talvo_Export.h"

#include <sys/stat.h>

#include <fstream>
#include <ostream>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "TFileSource.h"
#include "Talvo_ExportAufruf.h"
#include "Talvo_ExportHilfe.h"

namespace {

class TSammler final : public TLeserZiel {
  public:
    void Datei(const std::shared_ptr<const TFileSource>& datei) override { datei_ = datei; }
    void Entitaet(std::string_view nummer) override {
        entitaeten.push_back({std::string(nummer), {}, std::make_unique<TWerteListe>(datei_)});
    }
    void Feld(const TAnzeigeObj& feld) override { entitaeten.back().felder.push_back(feld); }
    void FelderEnde(std::int64_t next) override { entitaeten.back().werte->SetNext(next); }
    void Wertzeile(std::string_view, std::uint64_t offset) override {
        entitaeten.back().werte->Add(offset);
    }

    std::vector<TExportEntitaet> entitaeten;

  private:
    std::shared_ptr<const TFileSource> datei_;
};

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

    std::vector<TExportEntitaet> entitaeten;
    try {
        entitaeten = LiesEntitaeten(a.datei, dateien);
    } catch (const EInOutError& e) {
        err << "talvo-export: " << a.datei << ": " << e.what() << '\n';
        return 1;
    }
    if (a.csv && static_cast<std::size_t>(a.entitaet) > entitaeten.size())
        return usage("Entität " + std::to_string(a.entitaet) + " gibt es nicht; die Datei hat " +
                     std::to_string(entitaeten.size()));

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
        SchreibeUebersicht(ziel, entitaeten);
    } else if (a.csv) {
        SchreibeCsv(ziel, entitaeten[static_cast<std::size_t>(a.entitaet - 1)], a.trenner,
                    a.unterstrich);
    } else {
        SchreibeJson(ziel, entitaeten, a.unterstrich);
    }
    ziel.flush();
    if (!ziel) {
        err << "talvo-export: " << (a.ausgabe.empty() ? "Standardausgabe" : a.ausgabe)
            << ": Schreibfehler\n";
        return 1;
    }
    return 0;
}

}  // namespace

std::vector<TExportEntitaet> LiesEntitaeten(const std::string& pfad, TFileLayer& dateien) {
    TSammler sammler;
    LiesAdis(pfad, sammler, dateien);
    return std::move(sammler.entitaeten);
}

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
