#include "Talvo_Pruefen.h"

#include <unistd.h>

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "TFileSource.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Bericht.h"
#include "Talvo_Lexikon.h"
#include "Talvo_LexikonPruefung.h"
#include "Talvo_LexikonWahl.h"
#include "Talvo_PruefenAufruf.h"
#include "Talvo_PruefenHilfe.h"
#include "Talvo_Pruefung.h"
#include "Talvo_PruefungNebenher.h"
#include "Talvo_Version.h"
#include "Talvo_Zwischendatei.h"

namespace {

std::string Eingabename(const std::string& datei) {
    return datei == "-" ? "Standardeingabe" : datei;
}

bool AusgabeOk(std::ostream& out, std::ostream& err) {
    out.flush();
    if (out) return true;
    const int fehler = SchreibFehler(out);
    err << "talvo-pruefen: Standardausgabe: "
        << (fehler ? EInOutError::FromErrno(fehler).what() : "Schreibfehler") << '\n';
    return false;
}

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
// spool it may have been read from.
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
    TBerichtLexikon info;
    std::shared_ptr<const TLexikon> lexikon;
    if (lexika.wahl) {
        info.Ordner = a.lexika;
        info.DateiVersion = KopfVersion(lesen, dateien);
        TLexikonTreffer treffer = lexika.wahl->Waehle(a.lexika, info.DateiVersion.value_or(""));
        if (treffer.Lexikon) {
            info.Gewaehlt = true;
            info.Pfad = std::move(treffer.Pfad);
            info.Version = std::move(treffer.Version);
            lexikon = std::move(treffer.Lexikon);
        }
    }
    if (!lexikon && lexika.fest) {
        info.Pfad = a.lexikon;
        info.Version = lexika.fest->Version();
        lexikon = lexika.fest;
    }
    bericht.Lexikon = std::move(info);
    return lexikon;
}

void PruefeDatei(const TPruefenAufruf& a, const std::string& datei, TGeprueft& g,
                 TFileLayer& dateien, const TPruefOptionen& optionen, TLexika& lexika,
                 std::ostream& err) {
    g.bericht.Datei = datei;
    g.bericht.Name = Eingabename(datei);
    const std::string& name = g.bericht.Name;
    try {
        std::string lesen = datei;
        if (datei == "-") {
            g.zwischen = std::make_unique<TZwischenDatei>(dateien);
            g.zwischen->Fuelle(STDIN_FILENO, name);
            lesen = g.zwischen->Name();
        } else if (dateien.KindOf(datei) == TFileLayer::Kind::Fifo) {
            const int fd = dateien.OpenPipe(datei);
            if (fd < 0) throw EExportFehler(name, -fd);
            g.zwischen = std::make_unique<TZwischenDatei>(dateien);
            try {
                g.zwischen->Fuelle(fd, name);
            } catch (...) {
                dateien.Close(fd);
                throw;
            }
            dateien.Close(fd);
            lesen = g.zwischen->Name();
        }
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
    } catch (const EExportFehler& e) {
        g.bericht.Fehler = e.what();
        err << "talvo-pruefen: " << e.Datei() << ": " << e.what() << '\n';
    } catch (const EInOutError& e) {
        g.bericht.Fehler = e.what();
        err << "talvo-pruefen: " << name << ": " << e.what() << '\n';
    }
}

int Pruefe(const TPruefenAufruf& a, std::ostream& out, std::ostream& err, TFileLayer& dateien) {
    auto usage = [&err](const std::string& what) {
        err << "talvo-pruefen: " << what << "\nHilfe: talvo-pruefen --help\n";
        return 2;
    };
    if (!a.ausgabe.empty()) {
        for (const std::string& datei : a.dateien)
            if (datei != "-" && GleicheDatei(a.ausgabe, datei))
                return usage("die Ausgabe darf nicht in eine geprüfte Datei gehen");
        if (!a.lexikon.empty() && GleicheDatei(a.ausgabe, a.lexikon))
            return usage("die Ausgabe darf nicht in das Datenlexikon gehen");
    }

    TLexika lexika;
    if (!a.lexikon.empty()) {
        try {
            lexika.fest = std::make_shared<const TLexikon>(a.lexikon, dateien, a.lf);
        } catch (const EKeinLexikon& e) {
            return usage(e.what());
        } catch (const EInOutError& e) {
            err << "talvo-pruefen: " << a.lexikon << ": " << e.what() << '\n';
            return 1;
        }
    }
    if (!a.lexika.empty()) {
        const TFileLayer::Kind art = dateien.KindOf(a.lexika);
        if (art != TFileLayer::Kind::Directory && art != TFileLayer::Kind::Unknown)
            return usage(a.lexika + " ist kein Ordner (--lexika)");
        lexika.wahl = std::make_unique<TLexikonWahl>(dateien, a.lf);
        try {
            for (const TLexikonDatei& d : lexika.wahl->Liste(a.lexika))
                if (!a.ausgabe.empty() && GleicheDatei(a.ausgabe, d.Pfad))
                    return usage("die Ausgabe darf nicht in ein Datenlexikon gehen");
        } catch (const EInOutError& e) {
            err << "talvo-pruefen: " << a.lexika << ": " << e.what() << '\n';
            return 1;
        }
    }

    TPruefOptionen optionen;
    optionen.lfEndetZeile = a.lf;
    optionen.ohneKopf = a.ohneKopf;
    optionen.zeichensatz = a.zeichensatz;
    optionen.maxWartend = a.max;

    std::vector<TGeprueft> geprueft(a.dateien.size());
    int status = 0;
    for (std::size_t i = 0; i < a.dateien.size(); ++i) {
        PruefeDatei(a, a.dateien[i], geprueft[i], dateien, optionen, lexika, err);
        status = Schlimmer(status, Status(geprueft[i].bericht, a.streng));
    }
    std::vector<TPruefBericht> berichte;
    for (const TGeprueft& g : geprueft) berichte.push_back(g.bericht);

    std::unique_ptr<TAusgabeDatei> datei;
    if (!a.ausgabe.empty()) datei = std::make_unique<TAusgabeDatei>(a.ausgabe, dateien);
    std::ostream& ziel = datei ? datei->Strom() : out;
    switch (a.format) {
        case TPruefenAufruf::Format::Text:
            BerichtText(ziel, berichte);
            break;
        case TPruefenAufruf::Format::Json:
            BerichtJson(ziel, berichte);
            break;
        case TPruefenAufruf::Format::Sarif:
            BerichtSarif(ziel, berichte, kTalvoVersion);
            break;
        case TPruefenAufruf::Format::Adis:
            if (geprueft[0].quelle && geprueft[0].bericht.Befunde)
                BerichtAdis(ziel, berichte[0], *geprueft[0].quelle, a.lf);
            break;
    }
    ziel.flush();
    if (datei) {
        datei->Abschliessen();
        return status;
    }
    return AusgabeOk(out, err) ? status : 1;
}

}  // namespace

int PruefenMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                TFileLayer& dateien) {
    const TPruefenAufruf a = LiesPruefenAufruf(args);
    switch (a.art) {
        case TPruefenAufruf::Art::Hilfe:
            out << kPruefenHilfe;
            return AusgabeOk(out, err) ? 0 : 1;
        case TPruefenAufruf::Art::Version:
            out << "talvo-pruefen " << kTalvoVersion << '\n';
            return AusgabeOk(out, err) ? 0 : 1;
        case TPruefenAufruf::Art::Fehler:
            err << "talvo-pruefen: " << a.fehler << "\nHilfe: talvo-pruefen --help\n";
            return 2;
        case TPruefenAufruf::Art::Ausfuehren:
            break;
    }
    // Whatever goes wrong ends here, after the output file and the spools are
    // gone: a message and status 1.
    const std::string vorn =
        "talvo-pruefen: " + (a.dateien.size() == 1 ? Eingabename(a.dateien[0]) + ": " : "");
    try {
        return Pruefe(a, out, err, dateien);
    } catch (const EExportFehler& e) {
        err << "talvo-pruefen: " << e.Datei() << ": " << e.what() << '\n';
    } catch (const EInOutError& e) {
        err << vorn << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        err << vorn << EInOutError::OutOfMemory().what() << '\n';
    } catch (const std::length_error&) {
        err << vorn << EInOutError::OutOfMemory().what() << '\n';
    } catch (const std::exception& e) {
        err << vorn << e.what() << '\n';
    } catch (...) {
        err << vorn << "unerwarteter Fehler\n";
    }
    return 1;
}
