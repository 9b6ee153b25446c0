/*
 * Searches and filters the cells of one entity and finds the value line that stands at a given
 * file line. Suche and Filtere read each row through LiesZeile, cut its cells out with Zelle and
 * test them with a TSuchMuster, whose text is folded once when it is built. A line that cannot be
 * read ends either run with lesefehler set. Suche answers in rows of the view, Filtere in value
 * lines of the entity, so its result can serve as the auswahl of a further view.
 */
#include "Talvo_Suche.h"

#include <algorithm>
#include <cstdint>

#include "Cp1252.h"
#include "Talvo_Modell.h"
#include "Talvo_ZeilenLeser.h"
#include "TextRoutines.h"

namespace {

constexpr std::size_t kFortschrittAlle = 4096;

// Bytes as they are, for a search where case matters.
struct TGleich {
    unsigned char tabelle[256];
    TGleich() {
        for (int b = 0; b < 256; ++b) tabelle[b] = static_cast<unsigned char>(b);
    }
};
// With this table Enthaelt runs the same loop whether or not case matters; it is filled once, at
// the first call.
const unsigned char* Gleich() {
    static const TGleich gleich;
    return gleich.tabelle;
}

std::string_view OhneRand(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    // For "  AB " a is 2 and the last non-blank is at 3, which gives 2 characters.
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string_view Zelle(std::string_view zeile, const TAnzeigeObj& feld) {
    return CopyText(zeile, feld.Position, feld.Laenge);
}

// Reads view row r once; empty with lesefehler set when it cannot be read.
std::string_view LiesZeile(TAdisModell& modell, const TZeilenSicht& sicht, std::size_t r,
                           bool& lesefehler) {
    const std::string_view z = modell.Zeile(*sicht.entitaet, sicht.Zeile(r));
    // A line can be empty in the file too, so the reader is asked which it was; having no reader
    // counts as a failure.
    if (z.empty()) {
        const TZeilenLeser* leser = modell.Leser();
        lesefehler = !leser || !leser->Lesbar();
    }
    return z;
}

}  // namespace

TSuchMuster::TSuchMuster(std::string_view text, bool grossKlein, bool ganzeZelle)
    : text_(ganzeZelle ? OhneRand(text) : text), grossKlein_(grossKlein), ganzeZelle_(ganzeZelle) {
    if (!grossKlein_) {
        const unsigned char* falte = Cp1252Faltung();
        for (char& c : text_) c = static_cast<char>(falte[static_cast<unsigned char>(c)]);
    }
    const std::size_t m = text_.size();
    // For "ANNA" this gives A 3, N 1 (the later N overwrites the 2 of the first) and all other
    // bytes 4. The smaller step must win, or a match could be jumped over. The last byte is left
    // out of the loop, as its step would be 0 and Enthaelt would stand still.
    sprung_.fill(static_cast<std::uint32_t>(std::max<std::size_t>(m, 1)));
    for (std::size_t i = 0; i + 1 < m; ++i)
        sprung_[static_cast<unsigned char>(text_[i])] = static_cast<std::uint32_t>(m - 1 - i);
}

bool TSuchMuster::Passt(std::string_view zelle) const {
    const std::size_t m = text_.size();
    if (ganzeZelle_) {
        zelle = OhneRand(zelle);
        if (zelle.size() != m) return false;
        if (grossKlein_) return zelle == text_;
        const unsigned char* falte = Cp1252Faltung();
        for (std::size_t i = 0; i < m; ++i)
            if (falte[static_cast<unsigned char>(zelle[i])] != static_cast<unsigned char>(text_[i]))
                return false;
        return true;
    }
    // The empty text matches every cell and must not get to Enthaelt, which reads t[m - 1].
    return m == 0 || Enthaelt(zelle);
}

bool TSuchMuster::Enthaelt(std::string_view s) const {
    const std::size_t m = text_.size();
    if (s.size() < m) return false;
    const unsigned char* falte = grossKlein_ ? Gleich() : Cp1252Faltung();
    const auto* z = reinterpret_cast<const unsigned char*>(s.data());
    const auto* t = reinterpret_cast<const unsigned char*>(text_.data());
    const unsigned char letztes = t[m - 1];
    const std::size_t ende = s.size() - m;
    for (std::size_t i = 0; i <= ende;) {
        // Looking for "ANNA" in "XANNA", the byte under the text's end is first N, so i moves on
        // by 1; then it is A, and the three bytes before it are compared.
        const unsigned char c = falte[z[i + m - 1]];
        if (c == letztes) {
            std::size_t k = 0;
            while (k + 1 < m && falte[z[i + k]] == t[k]) ++k;
            if (k + 1 == m) return true;
        }
        i += sprung_[c];
    }
    return false;
}

std::size_t TZeilenSicht::Anzahl() const {
    if (auswahl) return auswahl->size();
    return entitaet ? entitaet->Zeilen : 0;
}

TSuchErgebnis Suche(TAdisModell& modell, const TZeilenSicht& sicht, const TSuchMuster& muster,
                    int nurFeld, std::size_t zeile, std::size_t feld, bool vorwaerts,
                    const TSuchFortschritt& weiter) {
    TSuchErgebnis ergebnis;
    if (!sicht.entitaet) return ergebnis;
    const auto felder = modell.Felder(*sicht.entitaet);
    const std::size_t n = sicht.Anzahl(), f = felder.size();
    if (n == 0 || f == 0 || (nurFeld >= 0 && static_cast<std::size_t>(nurFeld) >= f))
        return ergebnis;
    zeile = std::min(zeile, n - 1);
    feld = std::min(feld, f - 1);
    // The fields one search looks at, as a range [lo, hi).
    const std::size_t lo = nurFeld >= 0 ? static_cast<std::size_t>(nurFeld) : 0;
    const std::size_t hi = nurFeld >= 0 ? lo + 1 : f;
    // Where in a line the fields looked at start.
    std::int64_t erste = INT64_MAX;
    for (std::size_t i = lo; i < hi; ++i) erste = std::min(erste, felder[i].Position);
    // Positions count from 1, so a first field at 11 makes the scan start at index 10.
    const auto ab = static_cast<std::size_t>(std::max<std::int64_t>(erste, 1) - 1);

    // The fields from..to (both within [lo, hi), in search direction) of view row r.
    auto pruefe = [&](std::size_t r, std::size_t von, std::size_t bis) -> bool {
        const std::string_view z = LiesZeile(modell, sicht, r, ergebnis.lesefehler);
        if (ergebnis.lesefehler) return false;
        // Most lines hold no hit: one look at the line from the first field
        // on spares looking at each cell.
        if (von == lo && bis == hi && hi - lo > 1 &&
            !muster.KannPassen(ab < z.size() ? z.substr(ab) : std::string_view()))
            return false;
        // What the scan found may span two fields or lie between them, so the cells still decide.
        if (vorwaerts) {
            for (std::size_t i = von; i < bis; ++i)
                if (muster.Passt(Zelle(z, felder[i]))) {
                    ergebnis.gefunden = true;
                    ergebnis.zeile = r;
                    ergebnis.feld = i;
                    return true;
                }
        } else {
            // i runs one above the field's index, since an unsigned index cannot go below 0 to end
            // the loop.
            for (std::size_t i = bis; i > von; --i)
                if (muster.Passt(Zelle(z, felder[i - 1]))) {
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
    const std::size_t danachBis = vorwaerts ? hi : std::min(hi, feld);
    const std::size_t zuletztVon = vorwaerts ? lo : std::max(lo, feld);
    const std::size_t zuletztBis = vorwaerts ? std::min(hi, feld + 1) : hi;
    if (danachVon < danachBis && pruefe(zeile, danachVon, danachBis)) return ergebnis;
    // pruefe returns false for an unreadable line too, so the flag has to be asked for separately.
    if (ergebnis.lesefehler) return ergebnis;
    for (std::size_t k = 1; k < n; ++k) {
        if (k % kFortschrittAlle == 0 && weiter && !weiter(k, n)) {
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
            // With 10 rows and starting row 2, k = 3 gives 2 + 10 - 3 = 9; adding n first keeps
            // the unsigned value from going below 0.
            ergebnis.umgelaufen = k > zeile;
            r = ergebnis.umgelaufen ? zeile + n - k : zeile - k;
        }
        if (pruefe(r, lo, hi) || ergebnis.lesefehler) return ergebnis;
    }
    ergebnis.umgelaufen = true;
    if (zuletztVon < zuletztBis) pruefe(zeile, zuletztVon, zuletztBis);
    // umgelaufen describes a hit, so a search that came round without one clears it.
    if (!ergebnis.gefunden) ergebnis.umgelaufen = false;
    return ergebnis;
}

TFilterErgebnis Filtere(TAdisModell& modell, const TZeilenSicht& sicht,
                        const std::vector<TFilterBedingung>& bedingungen,
                        const TSuchFortschritt& weiter) {
    TFilterErgebnis ergebnis;
    if (!sicht.entitaet) return ergebnis;
    const auto felder = modell.Felder(*sicht.entitaet);
    for (const TFilterBedingung& b : bedingungen)
        if (b.feld >= felder.size()) return ergebnis;
    const std::size_t n = sicht.Anzahl();
    // Untouched room costs address space, not memory: only the pages lines
    // are written to are ever resident.
    ergebnis.zeilen.reserve(n);
    for (std::size_t r = 0; r < n; ++r) {
        if (r % kFortschrittAlle == 0 && r > 0 && weiter && !weiter(r, n)) {
            ergebnis.abgebrochen = true;
            ergebnis.zeilen.clear();
            return ergebnis;
        }
        const std::string_view z = LiesZeile(modell, sicht, r, ergebnis.lesefehler);
        if (ergebnis.lesefehler) {
            ergebnis.zeilen.clear();
            return ergebnis;
        }
        // Without conditions all_of is true, and every row is kept.
        const bool passt = std::all_of(bedingungen.begin(), bedingungen.end(), [&](const auto& b) {
            return b.muster.Passt(Zelle(z, felder[b.feld]));
        });
        // Stored as the entity's index, not the view's row: with an auswahl of 5, 9, 12, keeping
        // row 1 stores 9. Going through the rows upwards keeps the result ascending, as a view
        // needs it.
        if (passt) ergebnis.zeilen.push_back(static_cast<std::uint32_t>(sicht.Zeile(r)));
    }
    return ergebnis;
}

TDateiZeilenOrt FindeDateiZeile(TAdisModell& modell, const TEntitaet& e, std::uint64_t nr) {
    // ort starts as Lesefehler, so the early returns after a failed count report just that.
    TDateiZeilenOrt ort;
    if (e.Zeilen == 0) {
        ort.art = TDateiZeilenOrt::Art::KeineWertzeile;
        return ort;
    }
    bool fehler = false;
    auto dateiZeile = [&](std::size_t i) {
        const std::uint64_t z = modell.DateiZeile(e, i);
        // A 0 would pass for a small line number and lead the search astray, so it is noted apart.
        if (z == 0) fehler = true;
        return z;
    };
    const std::uint64_t erste = dateiZeile(0), letzte = dateiZeile(e.Zeilen - 1);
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
    std::size_t a = 0, b = e.Zeilen - 1;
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
    const std::uint64_t z = dateiZeile(a);
    if (fehler) return ort;
    ort.art = z == nr ? TDateiZeilenOrt::Art::Wertzeile : TDateiZeilenOrt::Art::KeineWertzeile;
    ort.zeile = a;
    return ort;
}
