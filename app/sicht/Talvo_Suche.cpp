/*
 * Finds text in the cells of a view, filters its rows by conditions and maps a line number of the
 * file to a value line. A TSuchMuster folds its text and builds a skip table once; Suche and
 * Filtere then read row by row, fetch each cell through TZellen and hand it to the pattern.
 * SucheInDatei runs Suche over one entity after another. A stop or a failed read comes back as a
 * flag in the result, so a caller must look at the flags before it takes "nothing found" at its
 * word.
 */
#include "Talvo_Suche.h"

#include <algorithm>
#include <cstdint>

#include "Cp1252.h"
#include "TArbeit.h"
#include "Talvo_Feldwert.h"
#include "Talvo_Modell.h"
#include "Talvo_Sicht.h"
#include "Talvo_ZeilenLeser.h"
#include "TextRoutines.h"

namespace {

constexpr std::size_t kFortschrittAlle = 4096;

// Bytes as they are, for a search where case matters.
struct TGleich {
    // An identity table lets Enthaelt run the same loop whether or not letters are folded.
    unsigned char tabelle[256];
    TGleich() {
        for (int b = 0; b < 256; ++b) tabelle[b] = static_cast<unsigned char>(b);
    }
};
const unsigned char* Gleich() {
    static const TGleich gleich;
    return gleich.tabelle;
}

// UTF-8 text folded: ASCII capitals and the capitals of Latin-1 (C3 80 to
// C3 9E but the multiplication sign) to their small letters, which keeps
// every byte where it is.
void FalteUtf8(std::string_view text, std::string& out) {
    out.assign(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 0x20);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // The second byte alone changes: C3 84 becomes C3 A4.
            const auto f = static_cast<unsigned char>(out[i + 1]);
            if (f >= 0x80 && f <= 0x9E && f != 0x97) out[i + 1] = static_cast<char>(f + 0x20);
            // The second byte is dealt with here, so the loop must not look at it again as a
            // letter of its own.
            ++i;
        }
    }
}

// Reads row r once; empty with lesefehler set when it cannot be read.
TWertzeile LiesZeile(const TEntitaetsSicht& sicht, std::size_t r, bool& lesefehler) {
    TWertzeile z = sicht.Zeile(r);
    if (z.Empty()) {
        const TZeilenLeser* leser = sicht.Leser();
        // An empty row may be a real one, so the reader decides whether it was an error. For a row
        // with bytes the flag is left as it was: callers start with it false and stop once it is
        // set.
        lesefehler = !leser || !leser->Lesbar();
    }
    return z;
}

// A cell as the search compares it: its bytes, or the text the view shows.
class TZellen {
  public:
    // The text shown is compared where the caller asks for it and the view's rule prepares its
    // cells; otherwise the raw bytes are. The view is held by reference and must outlive this
    // object.
    TZellen(const TEntitaetsSicht& sicht, bool wieAngezeigt)
        : sicht_(sicht),
          felder_(sicht.Felder()),
          angezeigt_(wieAngezeigt && sicht.Regel().aufbereitet),
          regel_(sicht.KopierRegel()) {}
    [[nodiscard]] bool Angezeigt() const { return angezeigt_; }
    // For shown text the result points into text_, which the next call overwrites: use one cell
    // before fetching another.
    std::string_view operator()(const TWertzeile& zeile, std::size_t f) {
        if (!angezeigt_) return FeldBytes(zeile, felder_[f]);
        ZellText(zeile, felder_[f], sicht_.Item(f), regel_, text_, sicht_.Schluessel(f));
        return text_;
    }

  private:
    const TEntitaetsSicht& sicht_;
    std::span<const TAnzeigeObj> felder_;
    bool angezeigt_;
    TZellRegel regel_;
    std::string text_;
};

}  // namespace

// A whole-cell pattern is trimmed here because Passt trims the cell too; otherwise a blank at its
// end would keep it from matching.
TSuchMuster::TSuchMuster(std::string_view text, bool grossKlein, bool ganzeZelle,
                         TZeichensatz zeichensatz)
    : text_(ganzeZelle ? TrimText(text) : text),
      grossKlein_(grossKlein),
      ganzeZelle_(ganzeZelle),
      zeichensatz_(zeichensatz) {
    if (!grossKlein_) {
        if (zeichensatz_ == TZeichensatz::Utf8) {
            // The source is a copy, so that the view passed in does not point into the string
            // being written.
            FalteUtf8(std::string(text_), text_);
        } else {
            const unsigned char* falte = Faltung(zeichensatz_);
            for (char& c : text_) c = static_cast<char>(falte[static_cast<unsigned char>(c)]);
        }
    }
    // How far the window may move, by the byte under its last place: the distance from that byte's
    // last occurrence to the pattern's end. For "abcab" that is a 1, b 3, c 2 and any other byte
    // 5. The last byte of the pattern is left out, since its distance of 0 would stop the search
    // from moving on.
    const std::size_t m = text_.size();
    sprung_.fill(static_cast<std::uint32_t>(std::max<std::size_t>(m, 1)));
    for (std::size_t i = 0; i + 1 < m; ++i)
        sprung_[static_cast<unsigned char>(text_[i])] = static_cast<std::uint32_t>(m - 1 - i);
}

// Text that needs no folding, or that is folded by table while comparing, goes back as it came.
// Otherwise the result lies in gefaltet_ until the next call; as this const method writes there,
// two threads must not use one pattern at once.
std::string_view TSuchMuster::Gefaltet(std::string_view text) const {
    if (grossKlein_ || zeichensatz_ != TZeichensatz::Utf8) return text;
    FalteUtf8(text, gefaltet_);
    return gefaltet_;
}

// A quick test of a whole stretch of a line. False rules out a hit in any cell within it; true
// proves nothing, since the bytes found may span two cells or be part of a longer one.
bool TSuchMuster::KannPassen(std::string_view bereich) const {
    return text_.empty() || Enthaelt(Gefaltet(bereich));
}

bool TSuchMuster::Passt(std::string_view zelle) const {
    const std::size_t m = text_.size();
    if (ganzeZelle_) {
        zelle = Gefaltet(TrimText(zelle));
        // Folding keeps the length, so sizes can be compared first. An empty whole-cell pattern
        // thus matches just the cells that are empty once trimmed.
        if (zelle.size() != m) return false;
        if (grossKlein_ || zeichensatz_ == TZeichensatz::Utf8) return zelle == text_;
        const unsigned char* falte = Faltung(zeichensatz_);
        for (std::size_t i = 0; i < m; ++i)
            if (falte[static_cast<unsigned char>(zelle[i])] != static_cast<unsigned char>(text_[i]))
                return false;
        return true;
    }
    // The empty pattern must be caught here: Enthaelt reads the pattern's last byte.
    return m == 0 || Enthaelt(Gefaltet(zelle));
}

// Compares the start of the trimmed cell, whatever ganzeZelle_ says. An empty pattern matches
// every cell.
bool TSuchMuster::BeginntMit(std::string_view zelle) const {
    const std::size_t m = text_.size();
    zelle = Gefaltet(TrimText(zelle));
    if (zelle.size() < m) return false;
    if (grossKlein_ || zeichensatz_ == TZeichensatz::Utf8) return zelle.substr(0, m) == text_;
    const unsigned char* falte = Faltung(zeichensatz_);
    for (std::size_t i = 0; i < m; ++i)
        if (falte[static_cast<unsigned char>(zelle[i])] != static_cast<unsigned char>(text_[i]))
            return false;
    return true;
}

// A Horspool search; text_ must not be empty. With "abc" in "xxabc" the first window ends on a,
// which moves it by 2; the next ends on c, and the two bytes before it match.
bool TSuchMuster::Enthaelt(std::string_view s) const {
    const std::size_t m = text_.size();
    if (s.size() < m) return false;
    // UTF-8 is folded before it comes here.
    const unsigned char* falte =
        grossKlein_ || zeichensatz_ == TZeichensatz::Utf8 ? Gleich() : Faltung(zeichensatz_);
    const auto* z = reinterpret_cast<const unsigned char*>(s.data());
    const auto* t = reinterpret_cast<const unsigned char*>(text_.data());
    const unsigned char letztes = t[m - 1];
    // The size check above keeps this subtraction from wrapping below zero.
    const std::size_t ende = s.size() - m;
    for (std::size_t i = 0; i <= ende;) {
        const unsigned char c = falte[z[i + m - 1]];
        if (c == letztes) {
            std::size_t k = 0;
            while (k + 1 < m && falte[z[i + k]] == t[k]) ++k;
            if (k + 1 == m) return true;
        }
        // The jump is looked up by the folded byte, as the table was built from the folded
        // pattern. It is at least 1, so the loop ends.
        i += sprung_[c];
    }
    return false;
}

// Looks at each cell in question once, the starting cell last, so that repeating a search from its
// last hit moves on to the next. A negative nurFeld means all fields. From row 1 of 3 going
// forward, the order is the rest of row 1, row 2, row 0, then row 1 up to the start.
TSuchErgebnis Suche(const TEntitaetsSicht& sicht, const TSuchMuster& muster, int nurFeld,
                    std::size_t zeile, std::size_t feld, bool vorwaerts, TArbeit* arbeit,
                    bool wieAngezeigt) {
    TSuchErgebnis ergebnis;
    if (!sicht.HatEntitaet()) return ergebnis;
    const auto felder = sicht.Felder();
    const std::size_t n = sicht.Zeilen(), f = felder.size();
    if (n == 0 || f == 0 || (nurFeld >= 0 && static_cast<std::size_t>(nurFeld) >= f))
        return ergebnis;
    zeile = std::min(zeile, n - 1);
    feld = std::min(feld, f - 1);
    TZellen zelle(sicht, wieAngezeigt);
    // The fields one search looks at, as a range [lo, hi).
    const std::size_t lo = nurFeld >= 0 ? static_cast<std::size_t>(nurFeld) : 0;
    const std::size_t hi = nurFeld >= 0 ? lo + 1 : f;
    // Where in a line the fields looked at start.
    std::int64_t erste = INT64_MAX;
    for (std::size_t i = lo; i < hi; ++i) erste = std::min(erste, felder[i].Position);
    // Positions count from 1, offsets from 0.
    const auto ab = static_cast<std::size_t>(std::max<std::int64_t>(erste, 1) - 1);

    // The fields from..to (both within [lo, hi), in search direction) of view row r.
    auto pruefe = [&](std::size_t r, std::size_t von, std::size_t bis) -> bool {
        const TWertzeile z = LiesZeile(sicht, r, ergebnis.lesefehler);
        if (ergebnis.lesefehler) return false;
        // Most lines hold no hit: one look at the line from the first field
        // on spares looking at each cell. Counted in characters, that field
        // starts at the same byte or later: the look sees it all the same.
        const std::string_view zb = z.Bytes();
        // The shortcut holds for raw bytes alone, as shown text may differ from them. It is also
        // left out for part of a row and for a single field, where it would spare little.
        if (!zelle.Angezeigt() && von == lo && bis == hi && hi - lo > 1 &&
            !muster.KannPassen(ab < zb.size() ? zb.substr(ab) : std::string_view()))
            return false;
        if (vorwaerts) {
            for (std::size_t i = von; i < bis; ++i)
                if (muster.Passt(zelle(z, i))) {
                    ergebnis.gefunden = true;
                    ergebnis.zeile = r;
                    ergebnis.feld = i;
                    return true;
                }
        } else {
            // Counting down with i - 1 as the index keeps the unsigned i from passing below zero.
            for (std::size_t i = bis; i > von; --i)
                if (muster.Passt(zelle(z, i - 1))) {
                    ergebnis.gefunden = true;
                    ergebnis.zeile = r;
                    ergebnis.feld = i - 1;
                    return true;
                }
        }
        return false;
    };

    // The starting row's cells past the starting cell come first, its cells
    // up to and including it last.
    const std::size_t danachVon = vorwaerts ? std::max(lo, feld + 1) : lo;
    // With five fields and a start in field 2, going forward takes 3 to 4 now and 0 to 2 at the
    // end; going back takes 1 to 0 now and 4 to 2 at the end. If nurFeld lies on the other side of
    // the start, this first range is empty.
    const std::size_t danachBis = vorwaerts ? hi : std::min(hi, feld);
    const std::size_t zuletztVon = vorwaerts ? lo : std::max(lo, feld);
    const std::size_t zuletztBis = vorwaerts ? std::min(hi, feld + 1) : hi;
    if (danachVon < danachBis && pruefe(zeile, danachVon, danachBis)) return ergebnis;
    if (ergebnis.lesefehler) return ergebnis;
    for (std::size_t k = 1; k < n; ++k) {
        if (k % kFortschrittAlle == 0 && arbeit && !arbeit->Weiter(k, n)) {
            ergebnis.abgebrochen = true;
            return ergebnis;
        }
        std::size_t r;
        if (vorwaerts) {
            r = zeile + k;
            if (r >= n) {
                r -= n;
                ergebnis.umgelaufen = true;
            }
        } else {
            // From row 1 of 4 going back, k = 1 gives row 0 and k = 2 gives 1 + 4 - 2 = 3, the
            // first row past the wrap.
            ergebnis.umgelaufen = k > zeile;
            r = ergebnis.umgelaufen ? zeile + n - k : zeile - k;
        }
        if (pruefe(r, lo, hi) || ergebnis.lesefehler) return ergebnis;
    }
    // A hit in the starting row's remaining cells counts as wrapped; without a hit the flag is
    // taken back.
    ergebnis.umgelaufen = true;
    if (zuletztVon < zuletztBis) pruefe(zeile, zuletztVon, zuletztBis);
    if (!ergebnis.gefunden) ergebnis.umgelaufen = false;
    return ergebnis;
}

TDateiSuchErgebnis SucheInDatei(const TEntitaetsSicht& sicht, const TSuchMuster& muster,
                                std::size_t zeile, std::size_t feld, bool vorwaerts,
                                TArbeit* arbeit, bool wieAngezeigt) {
    TDateiSuchErgebnis ergebnis;
    if (!sicht.HatEntitaet()) return ergebnis;
    const std::size_t aktuell = sicht.EntitaetsIndex();
    ergebnis.entitaet = aktuell;
    // The view's entity once; a hit before the starting cell waits until
    // the other entities had their turn.
    const TSuchErgebnis hier =
        Suche(sicht, muster, -1, zeile, feld, vorwaerts, arbeit, wieAngezeigt);
    ergebnis.treffer = hier;
    // A wrapped hit stays in ergebnis.treffer and is returned at the end if no other entity has
    // one.
    if (hier.abgebrochen || hier.lesefehler || (hier.gefunden && !hier.umgelaufen)) return ergebnis;
    const TAdisModell& modell = sicht.Modell();
    const std::size_t anzahl = modell.Anzahl();
    // A copy changes entity, so the caller's view stays where it is.
    TEntitaetsSicht andere = sicht;
    for (std::size_t k = 1; k < anzahl; ++k) {
        // anzahl is added before k is taken away to keep the unsigned value from wrapping. From
        // entity 1 of 4, forward visits 2, 3, 0 and back visits 0, 3, 2.
        const std::size_t e = vorwaerts ? (aktuell + k) % anzahl : (aktuell + anzahl - k) % anzahl;
        andere.Zeige(e);
        const std::size_t n = andere.Zeilen(), f = andere.Felder().size();
        // Also keeps n - 1 and f - 1 below from wrapping.
        if (n == 0 || f == 0) continue;
        // From the cell before the first (after the last) on: all of it.
        TSuchErgebnis t = vorwaerts
                              ? Suche(andere, muster, -1, n - 1, f - 1, true, arbeit, wieAngezeigt)
                              : Suche(andere, muster, -1, 0, 0, false, arbeit, wieAngezeigt);
        if (t.abgebrochen || t.lesefehler) {
            ergebnis.treffer = t;
            return ergebnis;
        }
        if (!t.gefunden) continue;
        // Starting at the edge, Suche reports its own wrap within the entity; what counts here is
        // whether the search passed the end or the start of the file.
        t.umgelaufen = vorwaerts ? e < aktuell : e > aktuell;
        ergebnis.treffer = t;
        ergebnis.entitaet = e;
        return ergebnis;
    }
    return ergebnis;
}

// Keeps the rows that meet every condition; an empty list of conditions keeps them all. It goes
// through the view's present rows, so a filter already set is narrowed further.
TFilterErgebnis Filtere(const TEntitaetsSicht& sicht,
                        const std::vector<TFilterBedingung>& bedingungen, TArbeit* arbeit,
                        bool wieAngezeigt) {
    TFilterErgebnis ergebnis;
    if (!sicht.HatEntitaet()) return ergebnis;
    const auto felder = sicht.Felder();
    for (const TFilterBedingung& b : bedingungen)
        if (b.feld >= felder.size()) return ergebnis;
    // Line numbers are kept in 32 bits.
    if (sicht.AlleZeilen() > UINT32_MAX) {
        ergebnis.zuGross = true;
        return ergebnis;
    }
    TZellen zelle(sicht, wieAngezeigt);
    // Ranges and emptiness go by the field's values, not by their text.
    std::vector<TFeldwertRegel> regeln;
    // One rule for each condition, even where its kind needs none, so that both lists share an
    // index.
    for (const TFilterBedingung& b : bedingungen)
        regeln.emplace_back(felder[b.feld], sicht.Item(b.feld));
    auto passt = [&](const TFilterBedingung& b, const TFeldwertRegel& regel, const TWertzeile& z,
                     std::size_t w) {
        switch (b.art) {
            case TFilterArt::Muster:
                return b.muster.Passt(zelle(z, b.feld));
            case TFilterArt::Nicht:
                return !b.muster.Passt(zelle(z, b.feld));
            case TFilterArt::BeginntMit:
                return b.muster.BeginntMit(zelle(z, b.feld));
            case TFilterArt::Bereich: {
                const TFeldwert v = regel.Lies(FeldBytes(z, felder[b.feld]));
                // Both bounds belong to the range; a value that is not numeric fails whatever the
                // bounds.
                return v.Numerisch && v.Zahl >= b.von && v.Zahl <= b.bis;
            }
            case TFilterArt::Leer:
            case TFilterArt::NichtLeer: {
                const bool leer = Rang(regel.Lies(FeldBytes(z, felder[b.feld])).Art) >= 2;
                // One comparison serves both kinds: for NichtLeer the right side is false, so a
                // filled cell passes.
                return leer == (b.art == TFilterArt::Leer);
            }
            case TFilterArt::Zeilen:
                // The list must be ascending, which FilterZeilen sees to. It is searched by the
                // value line w, not the view's row r; without a list no row passes.
                return b.zeilen && std::binary_search(b.zeilen->begin(), b.zeilen->end(),
                                                      static_cast<std::uint32_t>(w));
        }
        return false;
    };
    const std::size_t n = sicht.Zeilen();
    // Untouched room costs address space, not memory: only the pages lines
    // are written to are ever resident.
    ergebnis.zeilen.reserve(n);
    for (std::size_t r = 0; r < n; ++r) {
        if (r % kFortschrittAlle == 0 && r > 0 && arbeit && !arbeit->Weiter(r, n)) {
            ergebnis.abgebrochen = true;
            // A stopped or failed run hands out no partial list.
            ergebnis.zeilen.clear();
            return ergebnis;
        }
        const TWertzeile z = LiesZeile(sicht, r, ergebnis.lesefehler);
        if (ergebnis.lesefehler) {
            ergebnis.zeilen.clear();
            return ergebnis;
        }
        // The result holds value line numbers, which do not depend on the row's place in this
        // view.
        const std::size_t w = sicht.Wertzeile(r);
        bool alle = true;
        for (std::size_t i = 0; alle && i < bedingungen.size(); ++i)
            alle = passt(bedingungen[i], regeln[i], z, w);
        if (alle) ergebnis.zeilen.push_back(static_cast<std::uint32_t>(w));
    }
    return ergebnis;
}

TFilterBedingung FilterBereich(std::size_t feld, double von, double bis) {
    TFilterBedingung b;
    b.feld = feld;
    b.art = TFilterArt::Bereich;
    b.von = von;
    b.bis = bis;
    return b;
}

TFilterBedingung FilterZeilen(std::vector<std::uint32_t> zeilen) {
    std::sort(zeilen.begin(), zeilen.end());
    TFilterBedingung b;
    b.art = TFilterArt::Zeilen;
    // Copies of the condition share this one unchanging list.
    b.zeilen = std::make_shared<const std::vector<std::uint32_t>>(std::move(zeilen));
    return b;
}

// Tells where line nr of the file lies among the entity's value lines, which must ascend in the
// file. If a line cannot be read, ort goes back with its default art.
TDateiZeilenOrt FindeDateiZeile(const TAdisModell& modell, TZeilenLeser& leser, const TEntitaet& e,
                                std::size_t zeilen, std::uint64_t nr) {
    TDateiZeilenOrt ort;
    if (zeilen == 0) {
        ort.art = TDateiZeilenOrt::Art::KeineWertzeile;
        return ort;
    }
    bool fehler = false;
    auto dateiZeile = [&](std::size_t i) {
        const std::uint64_t z = modell.DateiZeile(leser, e, i);
        // A line number of 0 means failure. The flag stays set, so one check can cover several
        // calls.
        if (z == 0) fehler = true;
        return z;
    };
    const std::uint64_t erste = dateiZeile(0), letzte = dateiZeile(zeilen - 1);
    if (fehler) return ort;
    if (nr < erste) {
        ort.art = TDateiZeilenOrt::Art::Davor;
        return ort;
    }
    if (nr > letzte) {
        ort.art = TDateiZeilenOrt::Art::Dahinter;
        return ort;
    }
    // The first value line at or after nr.
    std::size_t a = 0, b = zeilen - 1;
    // The line sought stays within a to b, as the last one is known not to lie before nr. With
    // value lines at 10, 12 and 15 and nr 13, a ends at 2: no value line, but zeile names the next
    // one, at 15.
    while (a < b) {
        const std::size_t m = a + (b - a) / 2;
        const std::uint64_t z = dateiZeile(m);
        if (fehler) return ort;
        if (z < nr) {
            a = m + 1;
        } else {
            b = m;
        }
    }
    // Read again, because the loop may end on a line it did not look at.
    const std::uint64_t z = dateiZeile(a);
    if (fehler) return ort;
    ort.art = z == nr ? TDateiZeilenOrt::Art::Wertzeile : TDateiZeilenOrt::Art::KeineWertzeile;
    ort.zeile = a;
    return ort;
}

TDateiZeilenFund FindeDateiZeileInDatei(const TAdisModell& modell, TZeilenLeser& leser,
                                        std::uint64_t nr) {
    TDateiZeilenFund fund;
    // Definitions ascend in file order, and a value line follows its own.
    std::size_t a = 0, b = modell.Anzahl();
    while (a < b) {
        const std::size_t m = a + (b - a) / 2;
        // Counts the definitions before nr. With definitions at 5, 40 and 90, nr 50 gives a = 2
        // and so entity 1. A definition's own line still falls to the entity before it.
        if (modell.Entitaet(m).DefinitionZeile < nr) {
            a = m + 1;
        } else {
            b = m;
        }
    }
    // nr lies at or before the first definition, or there are no entities; a - 1 would wrap.
    if (a == 0) {
        fund.ort.art = TDateiZeilenOrt::Art::KeineWertzeile;
        return fund;
    }
    fund.entitaet = a - 1;
    fund.ort = FindeDateiZeile(modell, leser, modell.Entitaet(fund.entitaet),
                               modell.Zeilen(fund.entitaet), nr);
    return fund;
}
