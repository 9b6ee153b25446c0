/*
 * Places the findings of a check on a model's entities, value lines and fields, and on the lines
 * of the file. Setze comes first: it indexes the findings by file line and counts the errors of
 * each entity. Zeige then indexes one entity, and Eintraege, Wertzeilen, Zelle, Zeile and Hinweis
 * answer for that one until the next call. Both indexes are sorted for binary search and point
 * into lage_, which is held for as long as they are. The model is held as a plain pointer, so it
 * must outlive its use here or be replaced through Setze.
 */
#include "Talvo_PruefMarken.h"

#include <algorithm>

#include "Talvo_Modell.h"
#include "Uebersetzt.h"

QColor BefundGrund(TStufe stufe) {
    switch (stufe) {
        case TStufe::Fehler:
            return {255, 206, 206};
        case TStufe::Warnung:
            return {255, 234, 170};
        case TStufe::Hinweis:
            break;
    }
    // Hinweis ends here, and so would a value outside the enum.
    return {212, 230, 250};
}

namespace {

// Positions ascend where no field has a negative length, as the reader makes them.
bool Steigend(std::span<const TAnzeigeObj> felder) {
    return std::none_of(felder.begin(), felder.end(),
                        [](const TAnzeigeObj& f) { return f.Laenge < 0; });
}

// Finds the first and last field touched by the columns from spalte up to, but not including,
// spalte + breite; {-1, -1} means none. With fields at 1, 4 and 6 of lengths 3, 2 and 5, column 3
// and width 2 cover 3 and 4 and give {0, 1}. Column 0 means that the finding has no place in the
// line.
std::pair<std::int64_t, std::int64_t> Bereich(std::span<const TAnzeigeObj> felder, bool steigend,
                                              std::uint64_t spalte, std::uint64_t breite) {
    std::pair<std::int64_t, std::int64_t> bereich{-1, -1};
    if (spalte == 0) return bereich;
    const auto von = static_cast<std::int64_t>(spalte);
    // A width of 0 counts as 1, so that a finding at a mere point still meets the field there.
    const std::int64_t bis = von + static_cast<std::int64_t>(std::max<std::uint64_t>(breite, 1));
    auto pruefe = [&](std::size_t i) {
        const TAnzeigeObj& f = felder[i];
        // Fields without a positive length are never hit themselves, but one lying between two
        // that are hit falls within the range returned.
        if (f.Laenge <= 0 || f.Position >= bis || von >= f.Position + f.Laenge) return;
        if (bereich.first < 0) bereich.first = static_cast<std::int64_t>(i);
        bereich.second = static_cast<std::int64_t>(i);
    };
    // A negative length breaks the order that the binary search below relies on, so each field is
    // tested.
    if (!steigend) {
        for (std::size_t i = 0; i < felder.size(); ++i) pruefe(i);
        return bereich;
    }
    // The first field that ends after the place starts, then on while fields
    // start before it ends.
    const auto ab = std::partition_point(felder.begin(), felder.end(), [von](const TAnzeigeObj& f) {
        return f.Position + f.Laenge <= von;
    });
    for (auto i = static_cast<std::size_t>(ab - felder.begin());
         i < felder.size() && felder[i].Position < bis; ++i)
        pruefe(i);
    return bereich;
}

// A finding as a tooltip names it: "Fehler S14: ...".
QString HinweisZeile(const TBefund& befund, TZeichensatz zeichensatz) {
    const TRegelInfo& info = RegelInfo(befund.Regel);
    return QStringLiteral("%1 %2: %3")
        .arg(Tr("Befund", StufenName(info.Stufe)), QString::fromUtf8(info.Id),
             QString::fromStdString(Meldung(befund, zeichensatz)));
}

}  // namespace

std::pair<std::int64_t, std::int64_t> BefundFelder(std::span<const TAnzeigeObj> felder,
                                                   std::uint64_t spalte, std::uint64_t breite) {
    return Bereich(felder, Steigend(felder), spalte, breite);
}

void TPruefMarken::Setze(std::shared_ptr<const TBefundLage> lage, const TAdisModell* modell) {
    lage_ = std::move(lage);
    // Without findings the model is dropped too, so no pointer to it stays behind.
    modell_ = lage_ ? modell : nullptr;
    index_.clear();
    dateiIndex_.clear();
    fehler_.clear();
    fehlerGekuerzt_ = false;
    if (!lage_) return;
    for (std::size_t r = 0; r < kRegelAnzahl; ++r)
        for (const TBefund& b : lage_->befunde.Befunde(static_cast<TRegel>(r)))
            if (b.Zeile > 0) dateiIndex_.emplace_back(b.Zeile, &b);
    // Sorted by file line for DateiEintraege. Being stable, it keeps the findings of one line in
    // the order of their rules.
    std::stable_sort(dateiIndex_.begin(), dateiIndex_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Without a model the queries by file line still work; errors per entity and marks in the grid
    // need one.
    if (!modell_) return;
    fehler_.assign(modell_->Anzahl(), 0);
    const TBefundSammlung& s = lage_->befunde;
    // Those only counted that named their entity, then those kept.
    std::uint64_t nurGezaehlt = 0;
    for (std::size_t e = 0; e < fehler_.size(); ++e) {
        fehler_[e] = s.GezaehlteFehler(static_cast<std::int64_t>(e));
        nurGezaehlt += fehler_[e];
    }
    std::uint64_t ungenannt = 0;
    for (std::size_t r = 0; r < kRegelAnzahl; ++r) {
        const auto regel = static_cast<TRegel>(r);
        if (RegelInfo(regel).Stufe != TStufe::Fehler) continue;
        // What a rule counted beyond the findings it kept. With 1000 counted and 200 kept, 800 are
        // added here.
        ungenannt += s.Anzahl(regel) - s.Befunde(regel).size();
        for (const TBefund& b : s.Befunde(regel)) {
            // Of its definition or one of its value lines; a finding that
            // names no entity may still lie on one of its lines.
            std::int64_t e = b.Entitaet;
            if (e < 0 && b.Zeile > 0) e = modell_->EntitaetBei(b.Offset);
            if (e >= 0 && static_cast<std::size_t>(e) < fehler_.size())
                ++fehler_[static_cast<std::size_t>(e)];
        }
    }
    // If 800 errors were counted but not kept and the entities account for 790 of them, 10 belong
    // to no known entity, and the counts per entity may be too low.
    fehlerGekuerzt_ = ungenannt > nurGezaehlt;
}

// Clears the index first, so that an entity out of range, such as -1, leaves no marks of the one
// shown before.
void TPruefMarken::Zeige(std::int64_t e) {
    index_.clear();
    if (!lage_ || !modell_ || e < 0 || static_cast<std::size_t>(e) >= modell_->Anzahl()) return;
    const std::span<const TAnzeigeObj> felder =
        modell_->Felder(modell_->Entitaet(static_cast<std::size_t>(e)));
    // Worked out once, as all the findings are measured against the same fields.
    const bool steigend = Steigend(felder);
    const TBefundSammlung& s = lage_->befunde;
    for (std::size_t r = 0; r < kRegelAnzahl; ++r) {
        for (const TBefund& b : s.Befunde(static_cast<TRegel>(r))) {
            // Most findings name their entity; only those that may lie on its
            // value lines are looked up.
            if (b.Zeile == 0 || (b.Entitaet >= 0 && b.Entitaet != e)) continue;
            if (b.Entitaet < 0 && modell_->EntitaetBei(b.Offset) != e) continue;
            // Empty where the finding lies on none of this entity's value lines, for instance in
            // its definition; it then gets no mark in the grid.
            const std::optional<std::size_t> w =
                modell_->WertzeileBei(static_cast<std::size_t>(e), b.Offset);
            if (!w) continue;
            // A finding that touches no field keeps von at -1, which makes it a mark of the whole
            // line for Zeile and Hinweis.
            const auto [von, bis] = Bereich(felder, steigend, b.Spalte, b.Breite);
            index_.push_back({*w, von, bis, &b});
        }
    }
    // Eintraege searches by value line and Wertzeilen compares neighbours, so both need this
    // order.
    std::stable_sort(index_.begin(), index_.end(), [](const TEintrag& a, const TEintrag& b) {
        return a.wertzeile < b.wertzeile;
    });
}

std::uint64_t TPruefMarken::Fehler(std::size_t e) const {
    return e < fehler_.size() ? fehler_[e] : 0;
}

// Finds the first entry of the line by binary search and walks to its last; a line without
// findings gives an empty span. The span points into index_ and is void after the next Zeige or
// Setze.
std::span<const TPruefMarken::TEintrag> TPruefMarken::Eintraege(std::size_t w) const {
    const auto von = std::partition_point(index_.begin(), index_.end(),
                                          [w](const TEintrag& x) { return x.wertzeile < w; });
    auto bis = von;
    while (bis != index_.end() && bis->wertzeile == w) ++bis;
    return {von, bis};
}

std::vector<std::uint32_t> TPruefMarken::Wertzeilen() const {
    std::vector<std::uint32_t> zeilen;
    // Comparing with the last number taken is enough, as the index is sorted: 2, 2, 5 becomes 2,
    // 5.
    for (const TEintrag& x : index_)
        if (zeilen.empty() || zeilen.back() != x.wertzeile)
            zeilen.push_back(static_cast<std::uint32_t>(x.wertzeile));
    return zeilen;
}

std::optional<TStufe> TPruefMarken::Zelle(std::size_t w, std::size_t f) const {
    std::optional<TStufe> stufe;
    const auto feld = static_cast<std::int64_t>(f);
    for (const TEintrag& x : Eintraege(w)) {
        // Entries of a whole line have -1 at both ends and so never match a cell.
        if (feld < x.vonFeld || feld > x.bisFeld) continue;
        const TStufe s = RegelInfo(x.befund->Regel).Stufe;
        // Fehler before Warnung before Hinweis.
        if (!stufe || s < *stufe) stufe = s;
    }
    return stufe;
}

std::optional<TStufe> TPruefMarken::Zeile(std::size_t w) const {
    std::optional<TStufe> stufe;
    for (const TEintrag& x : Eintraege(w)) {
        // Findings that mark cells are left out, so that they do not colour the whole line as
        // well.
        if (x.vonFeld >= 0) continue;
        const TStufe s = RegelInfo(x.befund->Regel).Stufe;
        if (!stufe || s < *stufe) stufe = s;
    }
    return stufe;
}

QString TPruefMarken::Hinweis(std::size_t w, int f, TZeichensatz zeichensatz) const {
    QString text;
    for (const TEintrag& x : Eintraege(w)) {
        // A negative f asks for the findings of the whole line. The split is that of Zelle and
        // Zeile, so the tooltip names the findings behind the colour.
        const bool trifft = f < 0 ? x.vonFeld < 0 : f >= x.vonFeld && f <= x.bisFeld;
        if (!trifft) continue;
        if (!text.isEmpty()) text += u'\n';
        text += HinweisZeile(*x.befund, zeichensatz);
    }
    return text;
}

std::span<const std::pair<std::uint64_t, const TBefund*>> TPruefMarken::DateiEintraege(
    std::uint64_t zeile) const {
    const auto von = std::partition_point(dateiIndex_.begin(), dateiIndex_.end(),
                                          [zeile](const auto& x) { return x.first < zeile; });
    auto bis = von;
    while (bis != dateiIndex_.end() && bis->first == zeile) ++bis;
    return {von, bis};
}

std::optional<TStufe> TPruefMarken::DateiZeile(std::uint64_t zeile) const {
    std::optional<TStufe> stufe;
    for (const auto& [nr, befund] : DateiEintraege(zeile)) {
        const TStufe s = RegelInfo(befund->Regel).Stufe;
        if (!stufe || s < *stufe) stufe = s;
    }
    return stufe;
}

QString TPruefMarken::DateiHinweis(std::uint64_t zeile, TZeichensatz zeichensatz) const {
    QString text;
    for (const auto& [nr, befund] : DateiEintraege(zeile)) {
        if (!text.isEmpty()) text += u'\n';
        text += HinweisZeile(*befund, zeichensatz);
    }
    return text;
}

// Tries the places in turn: the file as a whole, the entity's definition, a value line. Where none
// fits, or no model is set, the place is returned with its initial values.
TBefundOrt TPruefMarken::Ort(const TBefund& b) const {
    TBefundOrt ort;
    if (b.Zeile == 0) {
        ort.art = TBefundOrt::TArt::Datei;
        return ort;
    }
    if (!modell_) return ort;
    const std::size_t anzahl = modell_->Anzahl();
    std::int64_t e =
        b.Entitaet >= 0 && static_cast<std::size_t>(b.Entitaet) < anzahl ? b.Entitaet : -1;
    // The sign is tested before the cast, since a negative offset would turn into a huge one.
    if (e >= 0 && b.DefinitionOffset >= 0 &&
        static_cast<std::uint64_t>(b.DefinitionOffset) == b.Offset) {
        ort.art = TBefundOrt::TArt::Definition;
        ort.entitaet = e;
        const std::size_t felder = modell_->Entitaet(static_cast<std::size_t>(e)).Felder;
        if (b.Feld >= 0 && static_cast<std::size_t>(b.Feld) < felder) ort.feld = b.Feld;
        return ort;
    }
    // A finding that names no entity may still lie on a value line: a status
    // the file format lacks, a line end of another kind.
    std::optional<std::size_t> w;
    // The entity the finding names is tried first; if the offset is on none of its value lines,
    // the entity is looked up by the offset instead.
    if (e >= 0) w = modell_->WertzeileBei(static_cast<std::size_t>(e), b.Offset);
    if (!w) {
        e = modell_->EntitaetBei(b.Offset);
        if (e < 0) return ort;
        w = modell_->WertzeileBei(static_cast<std::size_t>(e), b.Offset);
        if (!w) return ort;
    }
    ort.art = TBefundOrt::TArt::Wertzeile;
    ort.entitaet = e;
    ort.wertzeile = *w;
    const std::span<const TAnzeigeObj> felder =
        modell_->Felder(modell_->Entitaet(static_cast<std::size_t>(e)));
    // A field the finding names wins if the line has it; otherwise the first field its columns
    // touch is taken. Columns that touch fields 2 to 4 give 2, and columns that touch none give
    // -1.
    if (b.Feld >= 0 && static_cast<std::size_t>(b.Feld) < felder.size()) {
        ort.feld = b.Feld;
    } else {
        ort.feld = BefundFelder(felder, b.Spalte, b.Breite).first;
    }
    return ort;
}
