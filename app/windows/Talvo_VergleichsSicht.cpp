/*
 * Maps row numbers of one entity to lines of the two compared files. TNeueDatei reads the newer
 * file and gathers line offsets in the same pass; TVergleichsSicht::Zeige then builds the columns,
 * the blocks of newer rows and the list of differences. Zeile resolves a row number against these,
 * and DateiZeile, Werte and Unterschied all start from it. The view holds pointers into the
 * comparison's result, so Leere or a new Zeige has to come before that result goes away.
 */
#include "Talvo_VergleichsSicht.h"

#include <algorithm>

#include "Talvo_Lexikon.h"
#include "Zeichensatz.h"

// Keeps each value line's offset while the model reads the file; needs no text.
class TNeueDatei::TZiel final : public TLeserZiel {
  public:
    explicit TZiel(TWerteListe& offsets) : offsets_(offsets) {}
    void Entitaet(std::string_view /*nummer*/) override {}
    void Feld(const TAnzeigeObj& /*feld*/) override {}
    void Wertzeile(std::string_view /*zeile*/, std::uint64_t offset,
                   std::uint64_t zeilenNr) override {
        // Lines are added in the order the model reports them, so an entity's line i is found at
        // ErsteZeile + i.
        offsets_.Add(offset, zeilenNr);
    }
    [[nodiscard]] bool BrauchtText() const override { return false; }

  private:
    TWerteListe& offsets_;
};

// ziel_ keeps a reference to offsets_, which therefore has to stay declared before it.
TNeueDatei::TNeueDatei() : ziel_(std::make_unique<TZiel>(offsets_)) {
    modell_.SetMitleser(ziel_.get());
}

// Defined here because the unique_ptr needs the complete TZiel to delete it.
TNeueDatei::~TNeueDatei() = default;

TLeseErgebnis TNeueDatei::Lies(const std::string& pfad, TFileLayer& dateien, bool lfEndetZeile,
                               bool ohneKopf, TArbeit* arbeit) {
    modell_.Oeffne(pfad, dateien, lfEndetZeile, ohneKopf);
    return modell_.Lies(arbeit);
}

namespace {

// Entity numbers compare as numbers, as the comparison matches them.
bool GleicheNummer(std::string_view a, std::string_view b) {
    // Two spellings of one number match. Where either is not a number, the texts have to be equal.
    const std::optional<std::uint64_t> x = LexNummer(a), y = LexNummer(b);
    return x && y ? *x == *y : a == b;
}

// The pair's row stands in the newer file.
bool InNeu(const TZeilenPaar& p) { return p.Art != TZeilenPaar::TArt::Entfernt; }

}  // namespace

// Drops the pointers together with everything derived from them. Without ent_ the view counts 0
// rows.
void TVergleichsSicht::Leere() {
    vergleich_ = nullptr;
    neu_ = nullptr;
    ent_ = nullptr;
    spalten_.clear();
    spalteVon_.clear();
    teile_.clear();
    neuZeilen_ = 0;
    entfernt_.clear();
    nachOffset_.clear();
    unterschiede_.clear();
    werte_.clear();
}

// e has to be a valid index; it is not checked.
void TVergleichsSicht::Zeige(TVergleich& vergleich, TNeueDatei* neu, std::size_t e,
                             bool nurUnterschiede) {
    Leere();
    vergleich_ = &vergleich;
    neu_ = neu;
    ent_ = &vergleich.Ergebnis().Entitaeten[e];
    // Without the newer file only the differences can be shown. Later code relies on this: where
    // nurUnterschiede_ is false, neu_ is not null.
    nurUnterschiede_ = nurUnterschiede || !neu;
    for (const std::vector<TAnzeigeObj>* felder : {&ent_->FelderNeu, &ent_->FelderAlt}) {
        for (const TAnzeigeObj& f : *felder) {
            // emplace refuses a field already known, so a field in both files keeps the newer
            // definition and its column. Newer fields A, B and older fields B, C give the columns
            // A, B, C.
            if (spalteVon_.emplace(std::string(FeldKennung(f)), spalten_.size()).second)
                spalten_.push_back(f);
        }
    }
    for (const TZeilenPaar& p : ent_->Paare) {
        if (InNeu(p)) {
            nachOffset_.emplace(p.OffsetNeu, &p);
        } else {
            entfernt_.push_back(&p);
        }
    }
    if (nurUnterschiede_) return;
    // Every definition of the number in the newer file, its rows one after another.
    TAdisModell& modell = neu_->Modell();
    for (std::size_t i = 0; i < modell.Anzahl(); ++i) {
        if (!GleicheNummer(modell.Entitaet(i).Nummer, ent_->Nummer)) continue;
        // Each block is stored with the count of rows before it: two definitions with 5 and 3 rows
        // start at 0 and 5, and neuZeilen_ ends at 8.
        teile_.emplace_back(i, neuZeilen_);
        neuZeilen_ += modell.Zeilen(i);
    }
    // The differences' rows, for F3: the newer file's pairs by their line's
    // place, the removed rows after all of them.
    for (const TZeilenPaar& p : ent_->Paare) {
        if (!InNeu(p)) continue;
        for (const auto& [ent, vor] : teile_) {
            if (const std::optional<std::size_t> i = modell.WertzeileBei(ent, p.OffsetNeu)) {
                unterschiede_.push_back(vor + *i);
                break;
            }
        }
    }
    // The pairs come in the comparison's order, but NaechsterUnterschied searches by halves and
    // needs ascending rows. The removed rows can be appended unsorted: with 8 newer rows and 2
    // removed they are 8 and 9, above all the others.
    std::sort(unterschiede_.begin(), unterschiede_.end());
    for (std::size_t i = 0; i < entfernt_.size(); ++i) unterschiede_.push_back(neuZeilen_ + i);
}

std::size_t TVergleichsSicht::Zeilen() const {
    if (!ent_) return 0;
    return nurUnterschiede_ ? ent_->Paare.size() : neuZeilen_ + entfernt_.size();
}

// r has to be below Zeilen(). Entitaet and Index are filled only for rows taken from the newer
// file's blocks; a row taken straight from a pair leaves them at 0.
TVergleichsSicht::TZeile TVergleichsSicht::Zeile(std::size_t r) const {
    TZeile z;
    if (nurUnterschiede_) {
        z.Paar = &ent_->Paare[r];
    } else if (r >= neuZeilen_) {
        z.Paar = entfernt_[r - neuZeilen_];
    } else {
        const auto teil = std::prev(
            std::upper_bound(teile_.begin(), teile_.end(), r,
                             [](std::size_t x, const std::pair<std::size_t, std::size_t>& t) {
                                 return x < t.second;
                             }));
        z.Entitaet = teil->first;
        z.Index = r - teil->second;
        z.Offset = neu_->Offset(neu_->Modell().Entitaet(z.Entitaet), z.Index);
        // The offset ties a line of the newer file to its pair; a line without one is unchanged.
        if (const auto it = nachOffset_.find(z.Offset); it != nachOffset_.end())
            z.Paar = it->second;
        return z;
    }
    z.Seite = InNeu(*z.Paar) ? TSeite::Neu : TSeite::Alt;
    z.Offset = InNeu(*z.Paar) ? z.Paar->OffsetNeu : z.Paar->OffsetAlt;
    return z;
}

// A pair carries its line number. Only unchanged rows ask the model, and those exist only while
// neu_ is set.
std::uint64_t TVergleichsSicht::DateiZeile(std::size_t r) const {
    const TZeile z = Zeile(r);
    if (z.Paar) return z.Seite == TSeite::Neu ? z.Paar->ZeileNeu : z.Paar->ZeileAlt;
    TAdisModell& modell = neu_->Modell();
    return modell.DateiZeile(modell.Entitaet(z.Entitaet), z.Index);
}

// The reference points into the cache and holds until a later call empties it, so a caller should
// copy what it wants to keep.
const std::vector<std::string>& TVergleichsSicht::Werte(std::size_t r) {
    if (const auto it = werte_.find(r); it != werte_.end()) return it->second;
    // The rows in view are few; a scroll far away starts afresh.
    if (werte_.size() > 512) werte_.clear();
    std::vector<std::string>& werte = werte_[r];
    werte.resize(spalten_.size());
    const TZeile z = Zeile(r);
    // Columns this side does not have stay empty from the resize.
    for (TFeldUnterschied& f : vergleich_->Werte(z.Seite, *ent_, z.Offset)) {
        if (const auto s = spalteVon_.find(f.Item); s != spalteVon_.end())
            werte[s->second] = std::move(z.Seite == TSeite::Neu ? f.Neu : f.Alt);
    }
    // The grid shows the newer file's bytes; a removed row is the older's.
    const TVergleichsErgebnis& e = vergleich_->Ergebnis();
    // Only removed rows come from the older side, and only differing sets need the work.
    if (z.Seite == TSeite::Alt && e.ZeichensatzAlt != e.ZeichensatzNeu) {
        for (std::string& w : werte) {
            std::string neu;
            Umkodieren(neu, w, e.ZeichensatzAlt, e.ZeichensatzNeu);
            w = std::move(neu);
        }
    }
    return werte;
}

// Only changed rows have differences by field; added and removed ones give none. The pointer leads
// into the pair itself.
const TFeldUnterschied* TVergleichsSicht::Unterschied(std::size_t r, std::size_t spalte) const {
    const TZeile z = Zeile(r);
    if (!z.Paar || z.Paar->Art != TZeilenPaar::TArt::Geaendert || spalte >= spalten_.size())
        return nullptr;
    const std::string_view item = FeldKennung(spalten_[spalte]);
    for (const TFeldUnterschied& f : z.Paar->Felder)
        if (f.Item == item) return &f;
    return nullptr;
}

std::size_t TVergleichsSicht::NaechsterUnterschied(std::size_t r, bool vorwaerts) const {
    const std::size_t n = Zeilen();
    if (n == 0) return SIZE_MAX;
    // Every row is a difference here, so the neighbour is the answer. A row past the end steps
    // back to the last one: with 3 rows, going back from 10 gives 2.
    if (nurUnterschiede_) {
        if (r == SIZE_MAX) return vorwaerts ? 0 : n - 1;
        if (vorwaerts) return r + 1 < n ? r + 1 : SIZE_MAX;
        return r > 0 ? std::min(r - 1, n - 1) : SIZE_MAX;
    }
    // Row r itself never counts, in either direction. With differences at 2, 7 and 9, row 7 leads
    // on to 9 and back to 2; a row between them, such as 8, leads to 9 and 7.
    if (vorwaerts) {
        const auto it = r == SIZE_MAX
                            ? unterschiede_.begin()
                            : std::upper_bound(unterschiede_.begin(), unterschiede_.end(), r);
        return it == unterschiede_.end() ? SIZE_MAX : *it;
    }
    const auto it = r == SIZE_MAX ? unterschiede_.end()
                                  : std::lower_bound(unterschiede_.begin(), unterschiede_.end(), r);
    return it == unterschiede_.begin() ? SIZE_MAX : *std::prev(it);
}

// Added and removed rows have no differing field, so they give column 0 as well.
std::size_t TVergleichsSicht::ErsteGeaenderteSpalte(std::size_t r) const {
    for (std::size_t s = 0; s < spalten_.size(); ++s)
        if (Unterschied(r, s)) return s;
    return 0;
}
