/*
 * Makes findings from the place of the line being read, asks the sink whether it wants them, and
 * finds the field at a column. FelderGelesen prepares the tables for a definition's fields and
 * must run before FeldBei is asked about them, as the tables of the previous definition would
 * answer otherwise.
 */
#include "Talvo_PruefZustand.h"

#include <algorithm>
#include <climits>
#include <iterator>

// Only zeile's bytes are at hand to count characters in, so a finding of another line, or one
// without a column, goes on unchanged.
void TSpaltenZiel::Befund(const TBefund& befund) {
    if (!utf8 || befund.ZeichenSpalte || !befund.Spalte || befund.Zeile != zeileNr || !zeileNr) {
        ziel_.Befund(befund);
        return;
    }
    TBefund b = befund;
    SetzeZeichenSpalten(b, zeile, false);
    ziel_.Befund(b);
}

// ziel_ is bound to this object's own spalten_, not to the caller's sink, so findings sent through
// it get their character columns. A copied reference would still point into the original.
TPruefZustand::TPruefZustand(TBefundZiel& ziel, const TPruefOptionen& optionen)
    : spalten_(ziel),
      ziel_(spalten_),
      optionen_(optionen),
      scanner_(optionen.lfEndetZeile),
      block_(optionen.ohneKopf) {
    kopie_.reserve(256);
    // The sets leave bytes undefined only among 0x80-0x9F, where the scan
    // stops anyway.
    const TZeichensatz satz = optionen_.zeichensatz.value_or(TZeichensatz::Cp1252);
    // With UTF-8 chosen the table stays all false; with no set chosen it is that of Windows-1252.
    if (EinByte(satz))
        for (int b = 0x80; b < 0xA0; ++b)
            undefiniert_[b] = !Belegt(static_cast<unsigned char>(b), satz);
}

// Not a mere query: a refused rule is counted here, for befundEntitaet_. Ask once per finding, and
// last in a condition, when the rule is known to be broken.
bool TPruefZustand::Will(TRegel regel) {
    if (stumm_) return false;
    if (ziel_.Nimmt(regel)) return true;
    ZaehleEinen(ziel_, regel, befundEntitaet_);
    return false;
}

TBefund TPruefZustand::Neu(TRegel regel, std::uint64_t spalte) const {
    TBefund b;
    b.Regel = regel;
    b.Zeile = zeilen_;
    b.Spalte = spalte;
    b.Offset = zeileOffset_;
    return b;
}

TBefund TPruefZustand::NeuInEntitaet(TRegel regel, std::uint64_t spalte) const {
    TBefund b = Neu(regel, spalte);
    b.Entitaet = entitaet_;
    b.DefinitionOffset = static_cast<std::int64_t>(defOffset_);
    b.Nummer.Setze(nummer_);
    return b;
}

std::int64_t TPruefZustand::FeldBei(std::uint64_t spalte) const {
    const auto s = static_cast<std::int64_t>(spalte);
    if (felderSteigend_) {
        // The last field starting at or before s is the only candidate. With fields at 9 (length
        // 8) and 17 (length 4), column 18 gives index 1, and 21 gives -1 as 21 < 17 + 4 fails.
        const auto it =
            std::upper_bound(felder_.begin(), felder_.end(), s,
                             [](std::int64_t x, const TAnzeigeObj& f) { return x < f.Position; });
        if (it == felder_.begin()) return -1;
        const auto i = it - felder_.begin() - 1;
        return s < felder_[i].Position + felder_[i].Laenge ? i : -1;
    }
    if (s < 9) return s >= 0 ? frueh_[s] : -1;
    // The first field to end past s holds it: the fields before it end
    // before s, so none of them can step past s and back.
    const auto it = std::upper_bound(endeBis_.begin(), endeBis_.end(), s);
    return it == endeBis_.end() ? -1 : it - endeBis_.begin();
}

void TPruefZustand::FelderGelesen() {
    endeBis_.clear();
    anfangBis_.clear();
    strichGruppen_.clear();
    strichFelder_.clear();
    std::fill(std::begin(frueh_), std::end(frueh_), -1);
    std::int64_t ende = INT64_MIN, anfang = INT64_MIN;
    std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, std::size_t>> teile;
    for (std::size_t i = 0; i < felder_.size(); ++i) {
        const TAnzeigeObj& f = felder_[i];
        ende = std::max(ende, f.Position + f.Laenge);
        anfang = std::max(anfang, f.Position);
        endeBis_.push_back(ende);
        anfangBis_.push_back(anfang);
        for (std::int64_t c = std::max<std::int64_t>(f.Position, 0);
             c < std::min<std::int64_t>(f.Position + f.Laenge, 9); ++c)
            if (frueh_[c] < 0) frueh_[c] = static_cast<std::int64_t>(i);
        // A field's bytes start at column 1 at the earliest (CopyText).
        if (f.Laenge > 0)
            teile.push_back({{std::max<std::int64_t>(f.Position, 1), -std::int64_t{f.Laenge}}, i});
    }
    // The negated length puts the longest first among equal starts. Fields 0, 2 and 3, all at 9
    // with lengths 4, 8 and 4, give the groups {2} and {0, 3}.
    std::sort(teile.begin(), teile.end());
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const auto [anfangLaenge, feld] = teile[i];
        if (i == 0 || teile[i - 1].first != anfangLaenge)
            strichGruppen_.push_back({anfangLaenge.first, -anfangLaenge.second,
                                      strichFelder_.size(), strichFelder_.size(), 0});
        strichFelder_.push_back(feld);
        strichGruppen_.back().bis = strichFelder_.size();
    }
    // Runs backwards so that groups of one start share the same target: starts 9, 9, 17 give 2, 2,
    // 3, where 3, the number of groups, means no later start.
    for (std::size_t g = strichGruppen_.size(), weiter = g; g-- > 0;) {
        if (g + 1 < strichGruppen_.size() &&
            strichGruppen_[g + 1].anfang != strichGruppen_[g].anfang)
            weiter = g + 1;
        strichGruppen_[g].naechsteSpalte = weiter;
    }
}
