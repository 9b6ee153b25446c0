/*
 * Finds the version a file's header names and picks the dictionary of a folder that carries the
 * same version. KopfVersion scans the first lines of a file; TLexikonWahl::Lies uses it on
 * dictionaries and loads the file whole where the scan gives nothing. Liste keeps one entry per
 * file in ordner_, keyed by folder and name, and renews it when the file's identity changes.
 * Waehle calls Liste first, then loads the first match and keeps it in its entry. WaehleLexikon
 * lays that choice over a dictionary given by hand.
 */
#include "Talvo_LexikonWahl.h"

#include <filesystem>

#include "EInOutError.h"
#include "TFileSource.h"
#include "TTextFile.h"
#include "Talvo_BlockStand.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_Platzhalter.h"
#include "Talvo_ZeilenLeser.h"
#include "Talvo_Zelle.h"
#include "TextRoutines.h"

namespace {

// The header is looked for this far into a file, its lines this long.
constexpr std::uint64_t kKopfBereich = 1 << 20;
constexpr std::size_t kZeile = 1 << 16;

bool EndetAufAds(std::string_view name) {
    if (name.size() < 5) return false;
    const std::string_view endung = name.substr(name.size() - 4);
    return endung[0] == '.' && (endung[1] | 0x20) == 'a' && (endung[2] | 0x20) == 'd' &&
           (endung[3] | 0x20) == 's';
}

}  // namespace

// An empty result stands for no version: Waehle turns an empty version away at once, so a file
// with such a header is not matched with a dictionary that has no version itself.
std::string VersionAusWert(std::string_view roh) {
    if (WertFehlt(roh) || WertUnbekannt(roh)) return {};
    return std::string(TrimText(roh));
}

std::optional<std::string> KopfVersion(TFileSource& quelle) {
    // LF ends a line too: header lines are short, and a file written with LF
    // line ends should not be read as one line here.
    TTextFile text(quelle, true);
    text.SetLimit(kZeile, nullptr);
    TBlockStand block(false);
    bool inKopf = false;
    std::int64_t position = 0;  // of item 900009 in the header's value lines; 0: none
    // Not reset with a new definition: it counts only while position is not 0, and the two are set
    // together.
    std::int32_t laenge = 0;
    std::int64_t kopfNext = 0;  // after the header's last field
    for (std::string_view zeile; text.ReadLine(zeile);) {
        if (text.LineOffset() > kKopfBereich) break;
        // The test for an empty line must come first, as the next one reads zeile[0]. A lone "Z"
        // goes on, as it can end the block.
        if (zeile.empty() || (zeile.size() < 2 && zeile[0] != 'Z')) continue;
        const TBlockStand::TRolle rolle = block.Zeile(zeile[0], zeile.size() > 1 ? zeile[1] : '\0');
        if (rolle == TBlockStand::TRolle::Definition) {
            // As the reader takes a definition apart.
            const std::string_view def = TrimText(zeile);
            inKopf = CopyText(def, 3, 6) == "990001";
            position = 0;
            TDefinitionsGruppen gruppen(def);
            TAnzeigeObj feld;
            // Runs on past the item, since Next() after the last group is what kopfNext needs. If
            // the item stands twice, the first counts.
            while (inKopf && gruppen.Naechste(feld)) {
                if (position == 0 && feld.Nummer == "900009") {
                    position = feld.Position;
                    laenge = feld.Laenge;
                }
            }
            kopfNext = gruppen.Next();
        } else if (rolle == TBlockStand::TRolle::Schluss) {
            inKopf = false;
        } else if (rolle == TBlockStand::TRolle::Wertzeile) {
            if (!inKopf) return std::nullopt;
            // Empty rather than nothing: the header is there but names no version, so Lies takes
            // this as the answer and does not load the whole file.
            if (position == 0 || laenge <= 0) return std::string();
            // Cut as the viewer cuts it; the header alone tells its set here.
            const TWertzeile wz(zeile.substr(0, ZeilenBedarf(kopfNext)), kopfNext,
                                ZeichensatzVon(zeile));
            return VersionAusWert(wz.Teil(position, laenge));
        }
    }
    return std::nullopt;
}

std::optional<std::string> KopfVersion(const std::string& pfad, TFileLayer& dateien) {
    TFileSource quelle(pfad, dateien);
    return KopfVersion(quelle);
}

TLexikonWahl::TLexikonWahl(TFileLayer& dateien, bool lfEndetZeile)
    : dateien_(dateien), lf_(lfEndetZeile) {}

TLexikonWahl::~TLexikonWahl() = default;

void TLexikonWahl::Lies(const std::string& pfad, TEintrag& eintrag) {
    eintrag.datei = {pfad, {}, {}};
    eintrag.geladen.reset();
    try {
        {
            // The inner block ends quelle before TLexikon opens the same path.
            TFileSource quelle(pfad, dateien_);
            if (auto version = KopfVersion(quelle)) {
                eintrag.datei.Version = std::move(*version);
                return;
            }
        }
        // No header in front: only the whole dictionary tells its version.
        // It is not kept, as most of a folder's dictionaries are never chosen.
        const TLexikon lexikon(pfad, dateien_, lf_);
        eintrag.datei.Version = lexikon.Version();
    } catch (const EKeinLexikon& e) {
        // Kept as text instead of thrown, so that one bad file does not stop Liste.
        eintrag.datei.Fehler = e.what();
    } catch (const EInOutError& e) {
        eintrag.datei.Fehler = e.what();
    }
}

const std::vector<TLexikonDatei>& TLexikonWahl::Liste(const std::string& ordner) {
    namespace fs = std::filesystem;
    std::error_code fehler;
    fs::directory_iterator it(ordner, fehler);
    if (fehler) throw EInOutError::FromErrno(fehler.value());
    std::vector<std::string> namen;
    for (; it != fs::directory_iterator(); it.increment(fehler)) {
        std::string name = it->path().filename().string();
        if (EndetAufAds(name)) namen.push_back(std::move(name));
    }
    // A failing increment sets the iterator to the end, so its error shows here; without this test
    // a half-read folder would pass for a whole one.
    if (fehler) throw EInOutError::FromErrno(fehler.value());

    // Touched only after the folder was listed: a throw above leaves the former entries as they
    // were.
    TOrdner& o = ordner_[ordner];
    std::map<std::string, TEintrag> eintraege;
    for (const std::string& name : namen) {
        const std::string pfad = (fs::path(ordner) / name).string();
        TFileIdentity identitaet;
        if (dateien_.IdentifyPath(pfad, identitaet) != 0 || !identitaet.regular) continue;
        const auto alt = o.eintraege.find(name);
        // Same identity: version, error and loaded dictionary move over without reading the file.
        // Names gone from the folder stay behind in the old map and go with it.
        if (alt != o.eintraege.end() && alt->second.identitaet == identitaet) {
            eintraege.emplace(name, std::move(alt->second));
            continue;
        }
        TEintrag neu;
        neu.identitaet = identitaet;
        Lies(pfad, neu);
        eintraege.emplace(name, std::move(neu));
    }
    o.eintraege = std::move(eintraege);
    o.liste.clear();
    for (const auto& [name, eintrag] : o.eintraege) o.liste.push_back(eintrag.datei);
    return o.liste;
}

TLexikonTreffer TLexikonWahl::Waehle(const std::string& ordner, std::string_view version) {
    if (version.empty()) return {};
    (void)Liste(ordner);
    TOrdner& o = ordner_[ordner];
    TLexikonTreffer treffer;
    for (auto& [name, eintrag] : o.eintraege) {
        TLexikonDatei& datei = eintrag.datei;
        if (!datei.Fehler.empty() || datei.Version != version) continue;
        if (!eintrag.geladen) {
            try {
                // Can fail although the version is known, as the scan read only the start of the
                // file. The error then bars the entry until the file changes, and the next name is
                // tried.
                eintrag.geladen = std::make_shared<const TLexikon>(datei.Pfad, dateien_, lf_);
            } catch (const EKeinLexikon& e) {
                datei.Fehler = e.what();
                continue;
            } catch (const EInOutError& e) {
                datei.Fehler = e.what();
                continue;
            }
        }
        treffer = {eintrag.geladen, datei.Pfad, datei.Version};
        break;
    }
    // What loading found out shows in the list.
    o.liste.clear();
    for (const auto& [name, eintrag] : o.eintraege) o.liste.push_back(eintrag.datei);
    return treffer;
}

TLexikonAuswahl WaehleLexikon(const std::shared_ptr<const TLexikon>& fest,
                              const std::string& festPfad, TLexikonWahl* wahl,
                              const std::string& ordner,
                              const std::optional<std::string>& dateiVersion) {
    TLexikonAuswahl a;
    if (fest) {
        a.Lexikon = fest;
        a.Herkunft.Pfad = festPfad;
        a.Herkunft.Version = fest->Version();
    }
    if (!wahl || ordner.empty()) return a;
    a.Herkunft.Ordner = ordner;
    a.Herkunft.DateiVersion = dateiVersion;
    // A missing header and one without a version both become "", for which Waehle returns no match
    // without listing the folder.
    TLexikonTreffer treffer = wahl->Waehle(ordner, dateiVersion.value_or(""));
    if (treffer.Lexikon) {
        a.Lexikon = std::move(treffer.Lexikon);
        a.Herkunft.Gewaehlt = true;
        a.Herkunft.Pfad = std::move(treffer.Pfad);
        a.Herkunft.Version = std::move(treffer.Version);
    }
    return a;
}

std::optional<std::string> KopfVersion(const TAdisModell& modell) {
    TZeilenLeser* leser = modell.Leser();
    if (!leser) return std::nullopt;
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        const TEntitaet& ent = modell.Entitaet(e);
        if (LexNummer(ent.Nummer) != 990001 || modell.Zeilen(e) == 0) continue;
        for (const TAnzeigeObj& feld : modell.Felder(ent))
            if (LexNummer(feld.Nummer) == 900009)
                return VersionAusWert(FeldBytes(
                    {modell.Zeile(*leser, ent, 0), ent.Next, modell.Stand().zeichensatz}, feld));
        // The first header entity with value lines decides. A missing field gives nothing here,
        // while the scan of a file gives an empty string.
        return std::nullopt;
    }
    return std::nullopt;
}
