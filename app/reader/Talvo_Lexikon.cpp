/*
 * Loads a data dictionary from an ADIS file into maps of entities, items, memberships and codes,
 * and answers lookups in them. The nested loader is the reader's sink: an entity selects the kind
 * of row, its fields tell where the wanted columns lie, and each value line is cut into values by
 * role and filed. Items are linked to their code sets after the whole file is read, since the two
 * may come in either order. Storing and looking up shorten numbers by the same function, which is
 * what makes different spellings meet.
 */
#include "Talvo_Lexikon.h"

#include <array>

#include "Talvo_Leser.h"
#include "TextRoutines.h"

EKeinLexikon::EKeinLexikon(const std::string& pfad)
    : std::runtime_error("„" + pfad + "“ ist kein Datenlexikon") {}

// Returns a view into the caller's text, so it must not outlive that. " 00800105 " gives "800105";
// blanks or zeros alone give an empty view, which the loader never files and no lookup finds.
std::string_view LexNummer(std::string_view nummer) {
    nummer = TrimText(nummer);
    while (!nummer.empty() && nummer.front() == '0') nummer.remove_prefix(1);
    return nummer;
}

namespace {

// The dictionary's entities and, for each, the items of the columns it reads,
// in the order of the Rolle values below.
enum class TArt { Keine, EntitaetName, ItemName, ItemDefinition, Zuordnung, Code };

// The length of the longest list, that of item definitions. The shorter lists end in empty
// entries, which match no column.
constexpr std::size_t kRollen = 9;
using TRollenItems = std::array<std::string_view, kRollen>;

// Roles of the columns for names (190008, 190009) and codes (190011).
enum { kNummer, kName, kBeschreibung, kSprache };
// For item definitions (190003).
enum { kDefItem, kTyp, kLaenge, kNachkomma, kFormat, kMinimum, kMaximum, kHatCodes, kCodes };
// For items of entities (190004).
enum { kZEntitaet, kZItem, kReihenfolge, kPflicht };
// For codes (190011).
enum { kCVerzeichnis, kCCode, kCSprache, kCBedeutung };

// Rows of entities not listed here are skipped by the loader.
TArt ArtVon(std::string_view entitaet) {
    entitaet = LexNummer(entitaet);
    if (entitaet == "190008") return TArt::EntitaetName;
    if (entitaet == "190009") return TArt::ItemName;
    if (entitaet == "190003") return TArt::ItemDefinition;
    if (entitaet == "190004") return TArt::Zuordnung;
    if (entitaet == "190011") return TArt::Code;
    return TArt::Keine;
}

// The index in a list is the role, so the order must follow the enums above: zuordnung[kPflicht]
// is entry 3, "190020". A changed enum needs its list changed with it.
const TRollenItems& RollenItems(TArt art) {
    static const TRollenItems entitaetName = {"190003", "190004", "190005", "190056"};
    static const TRollenItems itemName = {"190006", "190004", "190005", "190056"};
    static const TRollenItems itemDefinition = {"190006", "190010", "190011", "190012", "190013",
                                                "190015", "190016", "190017", "190018"};
    static const TRollenItems zuordnung = {"190003", "190006", "190019", "190020"};
    static const TRollenItems code = {"190018", "190021", "190056", "190057"};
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
        case TArt::Keine:
            break;
    }
    return keine;
}

// Folds ASCII letters alone and independently of the locale; bytes of umlauts stay as they are.
char Klein(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool GleichOhneFall(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Klein(a[i]) != Klein(b[i])) return false;
    return true;
}

// German first, then English, then whatever other language came first.
int Rang(std::string_view sprache) {
    if (GleichOhneFall(sprache, "deu")) return 0;
    if (GleichOhneFall(sprache, "eng")) return 1;
    return 2;
}

// Whether a row in sprache takes the place of texts kept from a row in alt;
// a later row of the same language replaces the earlier one.
bool Ersetzt(std::string_view sprache, std::string_view alt, bool hatAlt) {
    // The rank must be strictly better: "deu" replaces "eng" (0 < 1), "eng" does not replace
    // "deu", and "fra" does not replace "nld" (2 against 2), so the first of the other languages
    // stays.
    return !hatAlt || GleichOhneFall(sprache, alt) || Rang(sprache) < Rang(alt);
}

// A value as the dictionary means it: trimmed, and "?" alone is no value.
std::string_view Wert(std::string_view v) {
    v = TrimText(v);
    for (const char c : v)
        if (c != '?') return v;
    return {};
}

template <class T>
T& Eintrag(TTextMap<T>& map, std::string_view key) {
    // Looked up by view first, so that a key string is built for new entries alone. A missing
    // entry is created with default values.
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(std::string(key), T{}).first;
    return it->second;
}

}  // namespace

// Takes the reader's events and files each row of the entities it knows by the
// item numbers of its columns, never by their position.
class TLexikon::TLader final : public TLeserZiel {
  public:
    explicit TLader(TLexikon& lexikon) : lex_(lexikon) {}

    void Entitaet(std::string_view nummer) override {
        art_ = ArtVon(nummer);
        // Memberships or codes alone do not make a dictionary. The definition line is enough; no
        // row needs to follow.
        if (art_ == TArt::EntitaetName || art_ == TArt::ItemName || art_ == TArt::ItemDefinition)
            istLexikon_ = true;
        // Forgets the previous entity's columns; otherwise its positions would cut the new
        // entity's rows, and Feld would take the roles for filled.
        spalten_ = {};
    }
    void Feld(const TAnzeigeObj& feld) override {
        // Finds the roles this column plays by its item number. A column of length 0 leaves its
        // role open, so a later one with the same item can still fill it.
        const TRollenItems& items = RollenItems(art_);
        const std::string_view nummer = LexNummer(feld.Nummer);
        for (std::size_t r = 0; r < kRollen; ++r) {
            // The first column of an item counts, should a supplier repeat it.
            if (!items[r].empty() && items[r] == nummer && spalten_[r].laenge == 0)
                spalten_[r] = {feld.Position, feld.Laenge};
        }
    }
    void Wertzeile(std::string_view zeile, std::uint64_t /*offset*/) override {
        if (art_ == TArt::Keine) return;
        // Every role is set anew for each row, to empty where the entity lacks the column, so no
        // value of an earlier row lingers. The values are views into this line and must not be
        // used after the call.
        for (std::size_t r = 0; r < kRollen; ++r)
            werte_[r] = spalten_[r].laenge > 0
                            ? Wert(CopyText(zeile, spalten_[r].position, spalten_[r].laenge))
                            : std::string_view();
        switch (art_) {
            case TArt::EntitaetName:
                EntitaetName();
                break;
            case TArt::ItemName:
                ItemName();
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
            case TArt::Keine:
                break;
        }
    }

    [[nodiscard]] bool IstLexikon() const { return istLexikon_; }

    // Items learn where their code set is, once all sets are read.
    void Verknuepfe() {
        // Must run after reading: the pointers lead into codes_, and a set may follow the items
        // that use it. An item may claim codes whose set the file lacks; its pointer is then null.
        for (auto& [nummer, item] : lex_.items_) {
            const auto it = lex_.codes_.find(item.Codeverzeichnis);
            item.Codes = item.HatCodes && it != lex_.codes_.end() ? &it->second : nullptr;
        }
    }

  private:
    // A length of 0 marks a column the entity does not have.
    struct TSpalte {
        std::int64_t position = 0;
        std::int32_t laenge = 0;
    };

    // Names and descriptions: a row without either does not compete.
    template <class T>
    void Benenne(T& ziel) {
        const std::string_view name = werte_[kName], beschreibung = werte_[kBeschreibung];
        if (name.empty() && beschreibung.empty()) return;
        // The texts decide, not the mere entry: an item definition may have created the entry
        // before any name came.
        const bool hatAlt = !ziel.Name.empty() || !ziel.Beschreibung.empty();
        if (!Ersetzt(werte_[kSprache], ziel.Sprache, hatAlt)) return;
        // All three change together, so that name and description stem from one row. A German row
        // with a name alone therefore also clears an English description.
        ziel.Name.assign(name);
        ziel.Beschreibung.assign(beschreibung);
        ziel.Sprache.assign(werte_[kSprache]);
    }

    void EntitaetName() {
        const std::string_view nummer = LexNummer(werte_[kNummer]);
        if (!nummer.empty()) Benenne(Eintrag(lex_.entitaeten_, nummer));
    }
    void ItemName() {
        const std::string_view nummer = LexNummer(werte_[kNummer]);
        if (!nummer.empty()) Benenne(Eintrag(lex_.items_, nummer));
    }
    void ItemDefinition() {
        const std::string_view nummer = LexNummer(werte_[kDefItem]);
        if (nummer.empty()) return;
        // Name rows and definition rows share this entry but write different members, so their
        // order does not matter. A repeated definition overwrites the earlier one entirely.
        TLexItem& item = Eintrag(lex_.items_, nummer);
        item.Typ.assign(werte_[kTyp]);
        item.Laenge = TextToIntDef(werte_[kLaenge], 0);
        item.Nachkomma = TextToIntDef(werte_[kNachkomma], 0);
        item.Format.assign(werte_[kFormat]);
        item.Minimum.assign(werte_[kMinimum]);
        item.Maximum.assign(werte_[kMaximum]);
        item.Codeverzeichnis.assign(LexNummer(werte_[kCodes]));
        // "J" says so; without "J" or "N" a code set number says so.
        const std::string_view hatCodes = werte_[kHatCodes];
        // "J" gives true even without a set number, "N" gives false even with one. An empty value
        // gives true for set "12" and false where no set is named.
        item.HatCodes = GleichOhneFall(hatCodes, "J") ||
                        (!GleichOhneFall(hatCodes, "N") && !item.Codeverzeichnis.empty());
    }
    void Zuordnung() {
        const std::string_view entitaet = LexNummer(werte_[kZEntitaet]);
        const std::string_view item = LexNummer(werte_[kZItem]);
        // Checked before any entry is made, so half a key leaves no trace in the maps.
        if (entitaet.empty() || item.empty()) return;
        TLexZuordnung& z = Eintrag(Eintrag(lex_.zuordnungen_, entitaet), item);
        z.Pflicht = GleichOhneFall(werte_[kPflicht], "MAN");
        z.Reihenfolge = TextToIntDef(werte_[kReihenfolge], 0);
    }
    void Code() {
        const std::string_view verzeichnis = LexNummer(werte_[kCVerzeichnis]);
        // Not shortened like a number: leading zeros belong to a code, so "01" and "1" are two
        // codes.
        const std::string_view code = werte_[kCCode];
        if (verzeichnis.empty() || code.empty()) return;
        // The entry is made before the meaning is looked at, so a code without one is still found,
        // with an empty Bedeutung.
        TLexCode& c = Eintrag(Eintrag(lex_.codes_, verzeichnis), code);
        const std::string_view bedeutung = werte_[kCBedeutung];
        if (bedeutung.empty() || !Ersetzt(werte_[kCSprache], c.Sprache, !c.Bedeutung.empty()))
            return;
        c.Bedeutung.assign(bedeutung);
        c.Sprache.assign(werte_[kCSprache]);
    }

    TLexikon& lex_;
    TArt art_ = TArt::Keine;
    bool istLexikon_ = false;
    std::array<TSpalte, kRollen> spalten_{};
    std::array<std::string_view, kRollen> werte_{};
};

TLexikon::TLexikon(const std::string& pfad, TFileLayer& dateien) {
    TLader lader(*this);
    LiesAdis(pfad, lader, dateien);
    // Thrown from the constructor, so no half-filled dictionary ever reaches the caller.
    if (!lader.IstLexikon()) throw EKeinLexikon(pfad);
    lader.Verknuepfe();
}

const TLexEntitaet* TLexikon::Entitaet(std::string_view nummer) const {
    const auto it = entitaeten_.find(LexNummer(nummer));
    return it == entitaeten_.end() ? nullptr : &it->second;
}

const TLexItem* TLexikon::Item(std::string_view nummer) const {
    const auto it = items_.find(LexNummer(nummer));
    return it == items_.end() ? nullptr : &it->second;
}

// Looks up the entity first, then the item within it; nullptr if either is missing.
const TLexZuordnung* TLexikon::Zuordnung(std::string_view entitaet, std::string_view item) const {
    const auto e = zuordnungen_.find(LexNummer(entitaet));
    if (e == zuordnungen_.end()) return nullptr;
    const auto it = e->second.find(LexNummer(item));
    return it == e->second.end() ? nullptr : &it->second;
}

const TCodeverzeichnis* TLexikon::Codes(std::string_view codeverzeichnis) const {
    const auto it = codes_.find(LexNummer(codeverzeichnis));
    return it == codes_.end() ? nullptr : &it->second;
}

const TLexCode* TLexikon::Code(std::string_view codeverzeichnis, std::string_view code) const {
    const TCodeverzeichnis* codes = Codes(codeverzeichnis);
    if (!codes) return nullptr;
    // Trimmed but not stripped of zeros, just as the loader stored it.
    const auto it = codes->find(TrimText(code));
    return it == codes->end() ? nullptr : &it->second;
}
