/*
 * Sorts the entities of one source into files under a subfolder per entity number and writes them.
 * SchreibeInOrdner first assigns each entity of the model to a target file, then fills one
 * temporary per target, and at last hands the pairs of temporary and final path to the run, so
 * that a failure while filling leaves the targets as they were. CSV rows are made here, JSON Lines
 * come from SchreibeJsonLinesEntitaet. EntferneAndereAusgaben finds outputs by building the same
 * paths again, so the naming rules in both places must stay in step.
 */
#include "Talvo_DatensatzOrdner.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "TArbeit.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_AusgabePuffer.h"
#include "Talvo_Bericht.h"
#include "Talvo_Leser.h"
#include "Talvo_Modell.h"
#include "Talvo_OrdnerLauf.h"
#include "Talvo_Sicht.h"
#include "Talvo_ZeilenLeser.h"
#include "Talvo_Zellausgabe.h"

namespace {

// Lines between two progress calls, counted over the whole source: an entity that starts at fertig
// = 4000 reports at its line i = 96, and a short one may not report at all.
constexpr std::size_t kFortschrittAlle = 4096;

void Ordner(const std::string& pfad) {
    // A folder that exists already is no error: a second CSV group of the same number finds it
    // there. mkdir makes one level, so the parent must exist.
    if (::mkdir(pfad.c_str(), 0777) != 0 && errno != EEXIST) throw EExportFehler(pfad, errno);
}

// The CSV of a dataset: a header row "_quelle,line,status,ITEM...", then a
// row per value line with its source, file line and status; LF line ends and
// no byte order mark, as engines expect them.
void CsvKopf(TAusgabePuffer& p, const TEntitaetsSicht& sicht, char trenner) {
    // Quoted where the separator is one of their letters, as values are.
    p.Csv("_quelle", trenner, TZeichensatz::Utf8);
    p << trenner;
    p.Csv("line", trenner, TZeichensatz::Utf8);
    p << trenner;
    p.Csv("status", trenner, TZeichensatz::Utf8);
    for (const TAnzeigeObj& feld : sicht.Felder()) {
        p << trenner;
        // Item identifiers are in the file's character set, unlike the three fixed names before
        // them.
        p.Csv(FeldKennung(feld), trenner, sicht.Regel().zeichensatz);
    }
    p << '\n';
}

// Appends the rows of the entity sicht shows. fertig is the number of lines done before this
// entity. False means that the work was stopped or a line could not be read, and rows already in p
// are then incomplete.
bool CsvZeilen(TAusgabePuffer& p, const TEntitaetsSicht& sicht, const TOrdnerForm& form,
               TArbeit* arbeit, std::size_t fertig, std::size_t gesamt) {
    const char trenner = form.trenner;
    const bool zifferTrenner = trenner >= '0' && trenner <= '9';
    std::string quelle;
    {
        // The source cell is the same in each row, so it is encoded once, with its separator. q
        // must be flushed before text.str() is taken, or the string could lack what q still holds.
        std::ostringstream text;
        TAusgabePuffer q(text);
        q.Csv(SichtbarerName(form.quelle), trenner, TZeichensatz::Utf8);
        q << trenner;
        q.Flush();
        quelle = text.str();
    }
    const TAdisModell& modell = sicht.Modell();
    TZeilenLeser* const leser = sicht.Leser();
    // Without a reader no line can be fetched; that is a success only for an entity that has none.
    if (!leser) return sicht.Zeilen() == 0;
    const auto felder = sicht.Felder();
    const TZeichensatz datei = sicht.Regel().zeichensatz;
    // Values as JSON Lines has them: numbers with a decimal point; dates,
    // times and codes as in the file, which engines parse better than shown text.
    TZellRegel regel = sicht.Regel();
    regel.form = TAufbereitungsForm::Json;
    std::string value;
    std::uint64_t dateiZeile = 0;
    const std::size_t zeilen = sicht.Zeilen();
    for (std::size_t i = 0; i < zeilen; ++i) {
        if (arbeit && (fertig + i) % kFortschrittAlle == 0 && !arbeit->Weiter(fertig + i, gesamt))
            return false;
        // Must stay before sicht.Zeile(i), since counting moves the reader's window under the
        // bytes of a line already fetched. The last number found goes into the next call.
        dateiZeile =
            modell.DateiZeileNach(*leser, sicht.Entitaet(), sicht.Wertzeile(i), dateiZeile);
        const TWertzeile zeile = sicht.Zeile(i);
        const std::string_view bytes = zeile.Bytes();
        // An empty line or number 0 alone does not end the export; it counts as a failure only
        // when the reader reports that it cannot read.
        if ((bytes.empty() || dateiZeile == 0) && !leser->Lesbar()) return false;
        p << quelle;
        if (zifferTrenner) p << '"';
        p << static_cast<std::int64_t>(dateiZeile);
        if (zifferTrenner) p << '"';
        p << trenner;
        // The status is the second byte of the line: "N" for a line that begins "VN". A shorter
        // line gives an empty cell.
        p.Csv(bytes.size() > 1 ? bytes.substr(1, 1) : std::string_view(), trenner, datei);
        for (std::size_t f = 0; f < felder.size(); ++f) {
            p << trenner;
            p.Csv(Zellwert(zeile, felder[f], sicht.Item(f), regel, value, sicht.Schluessel(f)).text,
                  trenner, datei);
        }
        p << '\n';
        p.Zeile();
    }
    return true;
}

// Compares identifiers position by position, so the same items in another order are different
// fields. That is what one CSV header needs; other differences between the definitions don't
// matter, as CsvZeilen cuts the lines of each by its own fields.
bool GleicheFelder(std::span<const TAnzeigeObj> a, std::span<const TAnzeigeObj> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t f = 0; f < a.size(); ++f)
        if (FeldKennung(a[f]) != FeldKennung(b[f])) return false;
    return true;
}

}  // namespace

// Every output of the source in ordner that this run did not write: its name
// and the earlier one, in either format, with the numbers of further
// definitions (name.2.csv) as long as there are such files.
void EntferneAndereAusgaben(const std::string& ordner, const TQuellName& name,
                            const std::set<std::string>& geschrieben) {
    // The names are gathered first, so that the directory handle is closed before an unlink below
    // can raise.
    std::vector<std::string> unterordner;
    if (DIR* d = ::opendir(ordner.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string_view n = e->d_name;
            if (n.starts_with("entity=")) unterordner.emplace_back(n);
        }
        ::closedir(d);
    } else {
        throw EExportFehler(ordner, errno);
    }
    for (const std::string& unter : unterordner) {
        for (const std::string* stamm : {&name.name, &name.frueher}) {
            // An empty earlier name would address files called just ".jsonl" or ".csv".
            if (stamm->empty()) continue;
            for (const char* endung : {".jsonl", ".csv"}) {
                // k = 1 is the name without a number, then come .2, .3 and on. A file kept or
                // removed leads to the next number, the first absent one ends the search.
                for (int k = 1;; ++k) {
                    const std::string pfad = ordner + "/" + unter + "/" + *stamm +
                                             (k > 1 ? "." + std::to_string(k) : "") + endung;
                    // Compared as text: geschrieben must hold paths joined just as here, from the
                    // same ordner.
                    if (geschrieben.count(pfad)) continue;
                    if (::unlink(pfad.c_str()) == 0) continue;
                    // ENOTDIR arises where an "entity=" entry is no folder; there is nothing to
                    // remove in it.
                    if (errno == ENOENT || errno == ENOTDIR) break;
                    throw EExportFehler(pfad, errno);
                }
            }
        }
    }
}

TQuellName QuellName(const std::string& absolut) {
    const std::size_t slash = absolut.rfind('/');
    TQuellName name;
    name.frueher = slash == std::string::npos ? absolut : absolut.substr(slash + 1);
    // FNV-1a: the same path gives the same name on every machine and run.
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : absolut) {
        // Without the cast a byte above 0x7F would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    char hex[16];
    // Folds the upper 32 bits into the lower ones and keeps eight digits; with the dot and the
    // final NUL that takes 10 of the 16 bytes.
    std::snprintf(hex, sizeof hex, ".%08x", static_cast<unsigned>((h >> 32) ^ h));
    name.name = name.frueher + hex;
    return name;
}

const char* OrdnerEndung(const TOrdnerForm& form) {
    return form.format == TOrdnerForm::Format::Csv ? ".csv" : ".jsonl";
}

std::string EntitaetsOrdner(const std::string& nummerUtf8) {
    std::string name = "entity=";
    for (const char c : nummerUtf8) {
        // The escape sign is escaped itself: "a/b" becomes "a%2Fb", while a number that reads
        // "a%2Fb" becomes "a%252Fb".
        if (c == '%') {
            name += "%25";
        } else if (c == '/') {
            name += "%2F";
        } else if (c == '\0') {
            name += "%00";
        } else {
            name += c;
        }
    }
    return name;
}

bool SchreibeInOrdner(const TEntitaetsSicht& vorlage, const std::string& ordner,
                      const TQuellName& name, const TOrdnerForm& form, TFileLayer& dateien,
                      TArbeit* arbeit, TOrdnerLauf& lauf) {
    const TAdisModell& modell = vorlage.Modell();
    // A copy, because Zeige below moves the view from entity to entity and vorlage must stay as
    // the caller set it.
    TEntitaetsSicht sicht = vorlage;
    // The definitions of each entity, by number, in the order they came; for
    // CSV also by their fields.
    struct TGruppe {
        std::string pfad;
        std::vector<std::size_t> entitaeten;
    };
    std::vector<TGruppe> gruppen;
    // Holds indexes into gruppen, not pointers, since gruppen may move its elements as it grows.
    std::map<std::string, std::vector<std::size_t>> nachNummer;  // groups of a number
    std::size_t gesamt = 0;
    std::string nummer;
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        gesamt += modell.Zeilen(e);
        const TEntitaet& ent = modell.Entitaet(e);
        std::vector<std::size_t>& schon = nachNummer[ent.Nummer];
        TGruppe* gruppe = nullptr;
        // For JSON Lines a number has at most one group. For CSV the first member stands for its
        // group, as the others were let in for having the same fields.
        for (const std::size_t g : schon) {
            if (form.format == TOrdnerForm::Format::JsonLines ||
                GleicheFelder(modell.Felder(modell.Entitaet(gruppen[g].entitaeten.front())),
                              modell.Felder(ent)))
                gruppe = &gruppen[g];
        }
        if (!gruppe) {
            nummer.clear();
            AlsUtf8Anhaengen(nummer, ent.Nummer, vorlage.Regel().zeichensatz);
            const std::string unter = ordner + "/" + EntitaetsOrdner(nummer);
            Ordner(unter);
            std::string pfad = unter + "/" + name.name;
            // The second field layout of a number gets ".2", the third ".3". The numbers have no
            // gaps, which the search in EntferneAndereAusgaben relies on.
            if (!schon.empty()) pfad += "." + std::to_string(schon.size() + 1);
            pfad += OrdnerEndung(form);
            schon.push_back(gruppen.size());
            gruppen.push_back({std::move(pfad), {}});
            gruppe = &gruppen.back();
        }
        gruppe->entitaeten.push_back(e);
    }

    TJsonLinesForm jsonLines = form.jsonLines;
    jsonLines.quelle = form.quelle;
    const std::string praefix = lauf.TempPraefix();
    // Keeps each finished output until the switch, in the order of gruppen, so that index g means
    // the same file in both.
    std::vector<std::unique_ptr<TAusgabeDatei>> ausgaben;
    std::size_t fertig = 0;
    for (const TGruppe& gruppe : gruppen) {
        auto datei = std::make_unique<TAusgabeDatei>(gruppe.pfad, dateien, praefix);
        {
            // The buffer lives in its own block, so it is gone before the file is moved on and
            // later made ready.
            TAusgabePuffer p(datei->Strom());
            for (std::size_t k = 0; k < gruppe.entitaeten.size(); ++k) {
                sicht.Zeige(gruppe.entitaeten[k]);
                const bool gut =
                    form.format == TOrdnerForm::Format::Csv
                        ? (k > 0 || (CsvKopf(p, sicht, form.trenner), true)) &&
                              CsvZeilen(p, sicht, form, arbeit, fertig, gesamt)
                        : SchreibeJsonLinesEntitaet(p, sicht, jsonLines, arbeit, fertig, gesamt);
                if (!gut) return false;
                fertig += sicht.Zeilen();
            }
        }
        ausgaben.push_back(std::move(datei));
    }
    // Nothing is put in place from a file that changed or could not be read.
    if (TZeilenLeser* leser = vorlage.Leser(); leser && (leser->Pruefe(), !leser->Lesbar()))
        return false;
    TUmschaltung umschaltung{name.name, name.frueher, {}};
    // Cuts ordner and the slash off both paths: with "/d", "/d/entity=5/x.csv" becomes
    // "entity=5/x.csv".
    const std::size_t ab = ordner.size() + 1;
    for (std::size_t g = 0; g < gruppen.size(); ++g)
        umschaltung.dateien.emplace_back(ausgaben[g]->Bereitstellen().substr(ab),
                                         gruppen[g].pfad.substr(ab));
    // The callback refers to the local ausgaben, so it may run only while Schalte does.
    lauf.Schalte(umschaltung, [&ausgaben] {
        for (const auto& datei : ausgaben) datei->Loslassen();
    });
    return true;
}
