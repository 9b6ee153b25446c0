#include "Talvo_Lexikon.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Talvo_Leser.h"
#include "Talvo_Platzhalter.h"
#include "Talvo_Zelle.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

EKeinLexikon::EKeinLexikon(const std::string& pfad)
    : std::runtime_error(Einsetzen(Uebersetzt("TLexikon", "„%1“ ist kein Datenlexikon"), {pfad})) {}

namespace {

// Loading calls these for every value of every row: they stay inline.
inline std::string_view Getrimmt(std::string_view v) {
    // Columns are wide and mostly blank at the end: eight characters at a time,
    // and the blanks among the last eight counted at once.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kAchtBlanks = 0x2020202020202020ULL;
        std::uint64_t acht;
        while (v.size() >= sizeof acht) {
            std::memcpy(&acht, v.data() + v.size() - sizeof acht, sizeof acht);
            const std::uint64_t rest = acht ^ kAchtBlanks;  // a zero byte for each blank
            if (rest != 0) {
                v.remove_suffix(static_cast<std::size_t>(std::countl_zero(rest) / 8));
                break;
            }
            v.remove_suffix(sizeof acht);
        }
    }
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!v.empty() && blank(v.back())) v.remove_suffix(1);
    while (!v.empty() && blank(v.front())) v.remove_prefix(1);
    return v;
}

// v is trimmed.
inline std::optional<std::uint64_t> Zahl(std::string_view v) {
    if (v.empty()) return std::nullopt;
    while (v.size() > 1 && v.front() == '0') v.remove_prefix(1);
    // Twenty digits could overflow; no dictionary numbers anything that high.
    if (v.size() > 19) return std::nullopt;
    std::uint64_t zahl = 0;
    for (const char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        zahl = zahl * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return zahl;
}

// The characters from position (1-based) on, at most laenge of them, by the
// line's cut (bytes, or characters where its writer padded by them).
inline std::string_view Spalte(const TWertzeile& zeile, std::int64_t position,
                               std::int32_t laenge) {
    if (position < 1) return {};
    return zeile.Teil(position, laenge);
}

// The dictionary's entities and, for each, the items of the columns it reads.
enum class TArt { Keine, EntitaetName, ItemName, ItemDefinition, Zuordnung, Code, Kopf };

constexpr std::size_t kRollen = 9;
using TRollenItems = std::array<std::uint64_t, kRollen>;

// Roles of the columns for names (190008, 190009) and codes (190011).
enum { kNummer, kName, kBeschreibung, kSprache };
// For item definitions (190003).
enum { kDefItem, kTyp, kLaenge, kNachkomma, kFormat, kMinimum, kMaximum, kHatCodes, kCodes };
// For items of entities (190004).
enum { kZEntitaet, kZItem, kReihenfolge, kMitgliedschaft };
// For codes (190011).
enum { kCVerzeichnis, kCCode, kCSprache, kCBedeutung };
// For the header (990001): the dictionary's version.
enum { kVersion };

TArt ArtVon(std::string_view entitaet) {
    switch (LexNummer(entitaet).value_or(0)) {
        case 190008:
            return TArt::EntitaetName;
        case 190009:
            return TArt::ItemName;
        case 190003:
            return TArt::ItemDefinition;
        case 190004:
            return TArt::Zuordnung;
        case 190011:
            return TArt::Code;
        case 990001:
            return TArt::Kopf;
        default:
            return TArt::Keine;
    }
}

// In the order of the roles above; 0 ends a list.
const TRollenItems& RollenItems(TArt art) {
    static const TRollenItems entitaetName = {190003, 190004, 190005, 190056};
    static const TRollenItems itemName = {190006, 190004, 190005, 190056};
    static const TRollenItems itemDefinition = {190006, 190010, 190011, 190012, 190013,
                                                190015, 190016, 190017, 190018};
    static const TRollenItems zuordnung = {190003, 190006, 190019, 190020};
    static const TRollenItems code = {190018, 190021, 190056, 190057};
    static const TRollenItems kopf = {900009};
    static const TRollenItems keine = {};
    switch (art) {
        case TArt::EntitaetName:
            return entitaetName;
        case TArt::ItemName:
            return itemName;
        case TArt::ItemDefinition:
            return itemDefinition;
        case TArt::Zuordnung:
            return zuordnung;
        case TArt::Code:
            return code;
        case TArt::Kopf:
            return kopf;
        case TArt::Keine:
            break;
    }
    return keine;
}

char Klein(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool GleichOhneFall(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Klein(a[i]) != Klein(b[i])) return false;
    return true;
}

bool EinesVon(std::string_view wort, std::initializer_list<std::string_view> worte) {
    for (const std::string_view w : worte)
        if (GleichOhneFall(wort, w)) return true;
    return false;
}

// The language asked for first, then German, then English, then whatever
// other language came first. Codes of languages are compared as written:
// "DEU" is not "deu".
int Rang(std::string_view sprache, std::string_view zuerst) {
    if (sprache == zuerst) return 0;
    if (sprache == "deu") return 1;
    if (sprache == "eng") return 2;
    return 3;
}

// Whether a row in sprache takes the place of a text kept from a row in alt;
// a later row of the same language replaces the earlier one.
bool Ersetzt(std::string_view sprache, std::string_view alt, bool hatAlt, std::string_view zuerst) {
    return !hatAlt || sprache == alt || Rang(sprache, zuerst) < Rang(alt, zuerst);
}

// The flag "has a code set" as suppliers write it; Offen where it says
// neither, and the code set number decides.
enum class TFlagge { Ja, Nein, Offen };

TFlagge FlaggeVon(std::string_view flagge) {
    if (EinesVon(flagge, {"J", "JA", "Y", "YES", "T", "TRUE", "1"})) return TFlagge::Ja;
    if (EinesVon(flagge, {"N", "NEIN", "NO", "F", "FALSE", "0"})) return TFlagge::Nein;
    return TFlagge::Offen;
}

TMitgliedschaft MitgliedschaftVon(std::string_view text) {
    if (EinesVon(text, {"MAN", "M"})) return TMitgliedschaft::Pflicht;
    if (EinesVon(text, {"KEY", "K"})) return TMitgliedschaft::Schluessel;
    if (EinesVon(text, {"OPT", "O"})) return TMitgliedschaft::Optional;
    if (EinesVon(text, {"C", "CON", "DEP"})) return TMitgliedschaft::Bedingt;
    return TMitgliedschaft::Unbekannt;
}

// A value as the dictionary means it: trimmed, and empty where it is none.
inline std::string_view Wert(std::string_view v) {
    v = Getrimmt(v);
    return WertFehlt(v) ? std::string_view() : v;
}

// Hands out memory from blocks of equal size and gives it back only all at
// once. Blocks stay below the size the C library maps anew on every request,
// so that memory freed by an earlier dictionary serves the next one.
class TBlockSpeicher final : public std::pmr::memory_resource {
  public:
    TBlockSpeicher() = default;
    TBlockSpeicher(const TBlockSpeicher&) = delete;
    TBlockSpeicher& operator=(const TBlockSpeicher&) = delete;

    // Room for a text: no alignment, no virtual call.
    char* Text(std::size_t bytes) {
        if (bytes > rest_) return static_cast<char*>(do_allocate(bytes, 1));
        char* p = static_cast<char*>(frei_);
        frei_ = p + bytes;
        rest_ -= bytes;
        return p;
    }

  private:
    static constexpr std::size_t kBlock = 64 * 1024;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        void* p = frei_;
        std::size_t rest = rest_;
        if (!std::align(alignment, bytes, p, rest)) {
            const std::size_t groesse = std::max(kBlock, bytes + alignment);
            bloecke_.push_back(std::make_unique_for_overwrite<std::byte[]>(groesse));
            p = bloecke_.back().get();
            rest = groesse;
            std::align(alignment, bytes, p, rest);
        }
        frei_ = static_cast<std::byte*>(p) + bytes;
        rest_ = rest - bytes;
        return p;
    }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    std::vector<std::unique_ptr<std::byte[]>> bloecke_;
    void* frei_ = nullptr;
    std::size_t rest_ = 0;
};

}  // namespace

// Nodes and texts come from one growing store: loading allocates rarely, and
// everything goes at once.
struct TLexikon::TDaten {
    // An item of an entity: the entity's number and the item's.
    struct TPaar {
        std::uint64_t entitaet, item;
        bool operator==(const TPaar&) const = default;
    };
    struct TPaarHash {
        std::size_t operator()(const TPaar& p) const noexcept {
            return static_cast<std::size_t>(p.entitaet * 0x9E3779B97F4A7C15ULL ^ p.item);
        }
    };

    // Copies a text where it stays put for the dictionary's life.
    std::string_view Ablegen(std::string_view text) {
        if (text.empty()) return {};
        char* ziel = speicher.Text(text.size());
        std::copy(text.begin(), text.end(), ziel);
        return {ziel, text.size()};
    }

    TBlockSpeicher speicher;
    std::pmr::unordered_map<std::uint64_t, TLexEntitaet> entitaeten{&speicher};
    std::pmr::unordered_map<std::uint64_t, TLexItem> items{&speicher};
    std::pmr::unordered_map<TPaar, TLexZuordnung, TPaarHash> zuordnungen{&speicher};
    std::pmr::unordered_map<std::uint64_t, TCodeverzeichnis> codes{&speicher};
    // Entity to its items, made from zuordnungen once they are all read.
    std::pmr::unordered_map<std::uint64_t, std::pmr::vector<TLexMitglied>> mitglieder{&speicher};
    TZeichensatz zeichensatz = TZeichensatz::Cp1252;
    std::string_view version;
    bool kopfGelesen = false;  // the header's first value line was read
};

std::optional<std::uint64_t> LexNummer(std::string_view nummer) { return Zahl(Getrimmt(nummer)); }

TLexZeitformat LexZeitformat(std::string_view format) {
    format = Getrimmt(format);
    // Runs of letters of one part: "CCYY" is one year, "MM" a month or minute.
    enum TKlasse : char { kJahr, kMonatMinute, kTag, kStunde, kSekunde };
    struct TLauf {
        TKlasse klasse;
        std::uint8_t stellen;
    };
    std::array<TLauf, 6> laeufe{};
    std::size_t n = 0;
    for (const char c : format) {
        TKlasse klasse;
        switch (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) {
            case 'C':
            case 'Y':
            case 'J':
                klasse = kJahr;
                break;
            case 'M':
                klasse = kMonatMinute;
                break;
            case 'D':
            case 'T':
                klasse = kTag;
                break;
            case 'H':
                klasse = kStunde;
                break;
            case 'S':
                klasse = kSekunde;
                break;
            default:
                return {};
        }
        if (n > 0 && laeufe[n - 1].klasse == klasse) {
            if (++laeufe[n - 1].stellen > 4) return {};
            continue;
        }
        if (n == laeufe.size()) return {};
        laeufe[n++] = {klasse, 1};
    }
    TLexZeitformat f;
    bool stunde = false;
    for (std::size_t i = 0; i < n; ++i) {
        TZeitTeil teil = TZeitTeil::Jahr;
        switch (laeufe[i].klasse) {
            case kJahr:
                teil = TZeitTeil::Jahr;
                break;
            case kMonatMinute:
                teil = stunde || (i + 1 < n && laeufe[i + 1].klasse == kSekunde) ? TZeitTeil::Minute
                                                                                 : TZeitTeil::Monat;
                break;
            case kTag:
                teil = TZeitTeil::Tag;
                break;
            case kStunde:
                teil = TZeitTeil::Stunde;
                stunde = true;
                break;
            case kSekunde:
                teil = TZeitTeil::Sekunde;
                break;
        }
        const std::uint8_t stellen = laeufe[i].stellen;
        const bool passt = stellen == 2 || (teil == TZeitTeil::Jahr && stellen == 4);
        if (!passt || f.Hat(teil)) return {};
        f.Teile[f.Anzahl++] = {teil, stellen};
        f.Maske = static_cast<std::uint8_t>(f.Maske | 1U << static_cast<unsigned>(teil));
        f.Laenge = static_cast<std::uint8_t>(f.Laenge + stellen);
    }
    // One part alone is rather a unit ("mm", "hh"), a year of four digits aside;
    // a day needs its month, seconds their minutes.
    const bool jahr = f.Anzahl == 1 && f.Teile[0].Art == TZeitTeil::Jahr && f.Laenge == 4;
    if ((f.Anzahl == 1 && !jahr) || (f.Hat(TZeitTeil::Tag) && !f.Hat(TZeitTeil::Monat)) ||
        (f.Hat(TZeitTeil::Sekunde) && !f.Hat(TZeitTeil::Minute)))
        return {};
    return f;
}

std::optional<double> LexGrenze(std::string_view text) {
    text = Getrimmt(text);
    // from_chars wants a point and no "+".
    char zahl[64];
    if (text.empty() || text.size() >= sizeof zahl) return std::nullopt;
    std::size_t n = 0, i = 0;
    if (text[0] == '+' || text[0] == '-') {
        if (text[0] == '-') zahl[n++] = '-';
        ++i;
    }
    bool ziffer = false, komma = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ziffer = true;
            zahl[n++] = c;
        } else if ((c == ',' || c == '.') && !komma) {
            komma = true;
            zahl[n++] = '.';
        } else {
            return std::nullopt;
        }
    }
    if (!ziffer) return std::nullopt;
    // Up to fifteen digits are exact as a double, and so is a power of ten up
    // to 1e22: one division rounds as from_chars would.
    const std::size_t ziffern = n - (zahl[0] == '-') - komma;
    if (ziffern <= 15) {
        double mantisse = 0;
        std::size_t nachkomma = 0;
        bool hinter = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (zahl[k] == '-') continue;
            if (zahl[k] == '.') {
                hinter = true;
                continue;
            }
            mantisse = mantisse * 10 + (zahl[k] - '0');
            nachkomma += hinter;
        }
        static constexpr double kZehner[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double wert = mantisse / kZehner[nachkomma];
        return zahl[0] == '-' ? -wert : wert;
    }
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(zahl, zahl + n, wert);
    if (fehler != std::errc() || ende != zahl + n) return std::nullopt;
    return wert;
}

// Takes the reader's events and files each row of the entities it knows by the
// item numbers of its columns, never by their position.
class TLexikon::TLader final : public TLeserZiel {
  public:
    TLader(TDaten& daten, std::string_view sprache) : daten_(daten), sprache_(sprache) {}

    void Entitaet(std::string_view nummer) override {
        art_ = ArtVon(nummer);
        if (art_ == TArt::EntitaetName || art_ == TArt::ItemName || art_ == TArt::ItemDefinition)
            istLexikon_ = true;
        spalten_ = {};
        const TRollenItems& items = RollenItems(art_);
        rollen_ =
            static_cast<std::size_t>(std::find(items.begin(), items.end(), 0) - items.begin());
    }
    void Feld(const TAnzeigeObj& feld) override {
        const TRollenItems& items = RollenItems(art_);
        const auto nummer = LexNummer(feld.Nummer);
        for (std::size_t r = 0; r < kRollen && items[r] != 0; ++r) {
            // The first column of an item counts, should a supplier repeat it.
            if (items[r] == nummer && spalten_[r].laenge == 0)
                spalten_[r] = {feld.Position, feld.Laenge};
        }
    }
    void FelderEnde(std::int64_t next) override { next_ = next; }
    // Values are kept as they come: a line is cut by what the file is so far.
    void KeinUtf8() override { keinUtf8_ = true; }
    void Wertzeile(std::string_view bytes, std::uint64_t /*offset*/,
                   std::uint64_t /*zeilenNr*/) override {
        if (art_ == TArt::Keine) return;
        ++zeilen_;
        const TWertzeile zeile(bytes, next_, keinUtf8_ ? TZeichensatz::Cp1252 : TZeichensatz::Utf8);
        for (std::size_t r = 0; r < rollen_; ++r)
            werte_[r] = spalten_[r].laenge > 0
                            ? Wert(Spalte(zeile, spalten_[r].position, spalten_[r].laenge))
                            : std::string_view();
        switch (art_) {
            case TArt::EntitaetName:
                if (const auto nummer = Zahl(werte_[kNummer])) Benenne(daten_.entitaeten[*nummer]);
                break;
            case TArt::ItemName:
                if (const auto nummer = Zahl(werte_[kNummer])) Benenne(daten_.items[*nummer]);
                break;
            case TArt::ItemDefinition:
                ItemDefinition();
                break;
            case TArt::Zuordnung:
                Zuordnung();
                break;
            case TArt::Code:
                Code();
                break;
            case TArt::Kopf:
                // A value the writer did not know is no version.
                if (!daten_.kopfGelesen && !werte_[kVersion].empty() &&
                    !WertUnbekannt(werte_[kVersion]))
                    daten_.version = Ablegen(werte_[kVersion]);
                daten_.kopfGelesen = true;
                break;
            case TArt::Keine:
                break;
        }
    }

    [[nodiscard]] bool IstLexikon() const { return istLexikon_; }
    // Rows of the dictionary's entities.
    [[nodiscard]] std::size_t Zeilen() const { return zeilen_; }

    // Items learn where their code set is, once all sets are read, and the
    // character set of their texts, once the whole file is.
    void Verknuepfe(TZeichensatz zeichensatz) {
        daten_.zeichensatz = zeichensatz;
        for (auto& [nummer, item] : daten_.items) {
            const auto it = item.Codeverzeichnis ? daten_.codes.find(*item.Codeverzeichnis)
                                                 : daten_.codes.end();
            item.Codes = item.HatCodes && it != daten_.codes.end() ? &it->second : nullptr;
            item.Zeichensatz = zeichensatz;
        }
        for (const auto& [paar, zuordnung] : daten_.zuordnungen)
            daten_.mitglieder[paar.entitaet].push_back({paar.item, &zuordnung});
        for (auto& [entitaet, liste] : daten_.mitglieder)
            std::sort(liste.begin(), liste.end(), [](const TLexMitglied& a, const TLexMitglied& b) {
                const auto ra = a.Zuordnung->Reihenfolge, rb = b.Zuordnung->Reihenfolge;
                return ra != rb ? ra < rb : a.Item < b.Item;
            });
    }

  private:
    struct TSpalte {
        std::int64_t position = 0;
        std::int32_t laenge = 0;
    };

    // Words that come again and again (languages, memberships), each kept once.
    class TWorte {
      public:
        std::string_view Ablegen(std::string_view wort, TDaten& daten) {
            for (const std::string_view w : worte_)
                if (w == wort) return w;
            const std::string_view neu = daten.Ablegen(wort);
            worte_[naechste_++ % worte_.size()] = neu;
            return neu;
        }

      private:
        std::array<std::string_view, 8> worte_{};
        std::size_t naechste_ = 0;
    };

    std::string_view Ablegen(std::string_view text) { return daten_.Ablegen(text); }
    std::string_view Sprache(std::string_view sprache) {
        return sprachen_.Ablegen(sprache, daten_);
    }

    // Name and description each from the best row that has one, so that a
    // German row without a name leaves the English name in place.
    template <class T>
    void Benenne(T& ziel) {
        const std::string_view name = werte_[kName], beschreibung = werte_[kBeschreibung];
        const std::string_view sprache = werte_[kSprache];
        if (!name.empty() && Ersetzt(sprache, ziel.Sprache, !ziel.Name.empty(), sprache_)) {
            ziel.Name = Ablegen(name);
            ziel.Sprache = Sprache(sprache);
        }
        if (!beschreibung.empty() &&
            Ersetzt(sprache, ziel.SpracheBeschreibung, !ziel.Beschreibung.empty(), sprache_)) {
            ziel.Beschreibung = Ablegen(beschreibung);
            ziel.SpracheBeschreibung = Sprache(sprache);
            if (ziel.Name.empty()) ziel.Sprache = ziel.SpracheBeschreibung;
        }
    }

    void ItemDefinition() {
        const auto nummer = Zahl(werte_[kDefItem]);
        if (!nummer) return;
        TLexItem& item = daten_.items[*nummer];
        item.Typ = Ablegen(werte_[kTyp]);
        item.Laenge = TextToIntDef(werte_[kLaenge], 0);
        item.Nachkomma = TextToIntDef(werte_[kNachkomma], 0);
        item.Format = Ablegen(werte_[kFormat]);
        item.Zeitformat = LexZeitformat(item.Format);
        item.Minimum = Ablegen(werte_[kMinimum]);
        item.Maximum = Ablegen(werte_[kMaximum]);
        item.MinimumWert = LexGrenze(item.Minimum);
        item.MaximumWert = LexGrenze(item.Maximum);
        // Suppliers write 0 where an item has no code set.
        const auto verzeichnis = Zahl(werte_[kCodes]);
        item.Codeverzeichnis =
            verzeichnis && *verzeichnis != 0 ? verzeichnis : std::optional<std::uint64_t>();
        switch (FlaggeVon(werte_[kHatCodes])) {
            case TFlagge::Ja:
                item.HatCodes = true;
                break;
            case TFlagge::Nein:
                item.HatCodes = false;
                break;
            case TFlagge::Offen:
                item.HatCodes = item.Codeverzeichnis.has_value();
                break;
        }
    }
    void Zuordnung() {
        const auto entitaet = Zahl(werte_[kZEntitaet]);
        const auto item = Zahl(werte_[kZItem]);
        if (!entitaet || !item) return;
        TLexZuordnung& z = daten_.zuordnungen[{*entitaet, *item}];
        z.Art = MitgliedschaftVon(werte_[kMitgliedschaft]);
        z.Text = mitgliedschaften_.Ablegen(werte_[kMitgliedschaft], daten_);
        z.Reihenfolge = TextToIntDef(werte_[kReihenfolge], 0);
    }
    void Code() {
        const auto verzeichnis = Zahl(werte_[kCVerzeichnis]);
        const std::string_view code = werte_[kCCode];
        if (!verzeichnis || code.empty()) return;
        // The rows of a code set mostly follow each other.
        if (!codes_ || *verzeichnis != verzeichnis_) {
            codes_ = &daten_.codes[*verzeichnis];
            verzeichnis_ = *verzeichnis;
        }
        auto it = codes_->find(code);
        if (it == codes_->end()) it = codes_->emplace(Ablegen(code), TLexCode{}).first;
        TLexCode& c = it->second;
        const std::string_view bedeutung = werte_[kCBedeutung];
        if (bedeutung.empty() ||
            !Ersetzt(werte_[kCSprache], c.Sprache, !c.Bedeutung.empty(), sprache_))
            return;
        c.Bedeutung = Ablegen(bedeutung);
        c.Sprache = Sprache(werte_[kCSprache]);
    }

    TDaten& daten_;
    const std::string sprache_;  // whose rows name things first
    TArt art_ = TArt::Keine;
    bool istLexikon_ = false;
    std::size_t zeilen_ = 0;
    std::size_t rollen_ = 0;  // of the entity's kind
    std::array<TSpalte, kRollen> spalten_{};
    std::int64_t next_ = 0;
    bool keinUtf8_ = false;
    std::array<std::string_view, kRollen> werte_{};
    TWorte sprachen_, mitgliedschaften_;
    TCodeverzeichnis* codes_ = nullptr;  // the set of the last code row
    std::uint64_t verzeichnis_ = 0;
};

TLexikon::TLexikon() : d_(std::make_unique<TDaten>()) {}

std::string LexikonSprache() {
    //: The ISO 639-2 code of this language as data dictionaries name their
    //: rows' language: names and meanings in it are shown first.
    return Uebersetzt("TLexikon", "deu");
}

TLexikon::TLexikon(const std::string& pfad, TFileLayer& dateien, bool lfEndetZeile,
                   const std::string& sprache)
    : TLexikon() {
    TLeseOptionen optionen;
    optionen.lfEndetZeile = lfEndetZeile;
    TLader lader(*d_, sprache);
    const TLeseErgebnis ergebnis = LiesAdis(pfad, lader, dateien, optionen);
    if (ergebnis.lfOhneCr && lader.Zeilen() == 0) {
        // Read as one line, a dictionary written with LF line ends shows no
        // rows; read that way, it may.
        *this = TLexikon(pfad, dateien, true, sprache);
        return;
    }
    if (!lader.IstLexikon()) throw EKeinLexikon(pfad);
    lader.Verknuepfe(ergebnis.zeichensatz);
}

TLexikon::~TLexikon() = default;
TLexikon::TLexikon(TLexikon&&) noexcept = default;
TLexikon& TLexikon::operator=(TLexikon&&) noexcept = default;

TZeichensatz TLexikon::Zeichensatz() const { return d_ ? d_->zeichensatz : TZeichensatz::Cp1252; }

std::string_view TLexikon::Version() const { return d_ ? d_->version : std::string_view(); }

std::size_t TLexikon::AnzahlEntitaeten() const { return d_ ? d_->entitaeten.size() : 0; }
std::size_t TLexikon::AnzahlItems() const { return d_ ? d_->items.size() : 0; }

const TLexEntitaet* TLexikon::Entitaet(std::string_view nummer) const {
    const auto n = LexNummer(nummer);
    if (!d_ || !n) return nullptr;
    const auto it = d_->entitaeten.find(*n);
    return it == d_->entitaeten.end() ? nullptr : &it->second;
}

const TLexItem* TLexikon::Item(std::string_view nummer) const {
    const auto n = LexNummer(nummer);
    if (!d_ || !n) return nullptr;
    const auto it = d_->items.find(*n);
    return it == d_->items.end() ? nullptr : &it->second;
}

const TLexZuordnung* TLexikon::Zuordnung(std::string_view entitaet, std::string_view item) const {
    const auto e = LexNummer(entitaet), i = LexNummer(item);
    if (!d_ || !e || !i) return nullptr;
    const auto it = d_->zuordnungen.find({*e, *i});
    return it == d_->zuordnungen.end() ? nullptr : &it->second;
}

std::span<const TLexMitglied> TLexikon::Mitglieder(std::string_view entitaet) const {
    const auto n = LexNummer(entitaet);
    if (!d_ || !n) return {};
    const auto it = d_->mitglieder.find(*n);
    if (it == d_->mitglieder.end()) return {};
    return {it->second.data(), it->second.size()};
}

const TCodeverzeichnis* TLexikon::Codes(std::string_view codeverzeichnis) const {
    const auto n = LexNummer(codeverzeichnis);
    if (!d_ || !n) return nullptr;
    const auto it = d_->codes.find(*n);
    return it == d_->codes.end() ? nullptr : &it->second;
}

const TLexCode* TLexikon::Code(std::string_view codeverzeichnis, std::string_view code) const {
    const TCodeverzeichnis* codes = Codes(codeverzeichnis);
    if (!codes) return nullptr;
    const auto it = codes->find(Getrimmt(code));
    return it == codes->end() ? nullptr : &it->second;
}
