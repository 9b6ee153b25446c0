/*
 * Builds a sparse list of line starts in one pass over the file, then answers two kinds of
 * question from it: where line n starts, and which line next matches a pattern. Baue hands the
 * bytes piece by piece to the scanner, whose callbacks collect marks; these and the line count are
 * published under the mutex, so other threads can use the part indexed so far. TDateiZeilen walks
 * from a mark to the wanted line by finding line ends again, so Naechste has to split lines
 * exactly as the scanner does. SucheZeile fetches its lines through a TDateiZeilen of its own.
 */
#include "Talvo_ZeilenIndex.h"

#include <algorithm>
#include <cstring>

#include "TArbeit.h"
#include "TFileSource.h"
#include "TZeilenScanner.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenLeser.h"

TZeilenArt ZeilenArt(std::string_view zeile) {
    // An empty line has no first character to read, so it is mapped to a value that falls to the
    // default. Only the capital letters count, and a leading blank also gives Sonstige.
    switch (zeile.empty() ? '\0' : zeile[0]) {
        case 'D':
            return TZeilenArt::Definition;
        case 'V':
            return TZeilenArt::Wert;
        case 'Z':
        case 'E':
            return TZeilenArt::Ende;
        case 'C':
            return TZeilenArt::Kommentar;
        case 'R':
        case 'Q':
            return TZeilenArt::Anfrage;
        default:
            return TZeilenArt::Sonstige;
    }
}

bool TZeilenIndex::Baue(TZeilenLeser& leser, TArbeit* arbeit) {
    const std::uint64_t groesse = leser.Datei().Identity().size;
    // Marks every line start, as the scanner finds them.
    struct TMarken {
        TZeilenIndex& index;
        std::vector<TMarke> neu;
        TMarke letzte;
        std::uint64_t zeilen = 0;
        void Anfang(std::uint64_t start) {
            if (zeilen == 0 || zeilen - letzte.zeile >= kJeMarke ||
                start - letzte.offset >= kAbstand) {
                // The first line starts at 0, before a byte order mark.
                letzte = {zeilen, zeilen == 0 ? 0 : start};
                neu.push_back(letzte);
            }
            ++zeilen;
        }
        const char* Suche(const char* p, const char* ende) const {
            return NaechstesZeilenende(p, ende, index.lfEndetZeile_);
        }
        void Inhalt(const char* /*p*/, const char* /*q*/) {}
        void Besonders(const char* /*p*/) {}
        bool Zeile() { return true; }
        void Art(TZeilenScanner::TArt /*art*/) {}
        void LeerLf() {}
    } marken{*this, {}, {}, 0};
    TZeilenScanner scanner(lfEndetZeile_);
    std::uint64_t pos = 0;
    bool ende = false;
    while (!ende) {
        const std::string_view stueck = leser.Bereich(pos, TZeilenLeser::kFolge);
        if (stueck.empty()) break;
        const char* p = stueck.data();
        const char* e = p + stueck.size();
        // Ctrl-Z ends the file: nothing after it counts.
        if (const void* z = std::memchr(p, '\x1a', stueck.size())) {
            e = static_cast<const char*>(z);
            ende = true;
        }
        // A UTF-8 byte order mark is no part of the first line.
        std::uint64_t ab = 0;
        if (pos == 0 && e - p >= 3 && stueck.substr(0, 3) == "\xEF\xBB\xBF") ab = 3;
        scanner.Weiter(p + ab, e, pos + ab, marken);
        pos += stueck.size();
        // Told of the end, the scanner can close a last line that has no line end; a loop left
        // early through a stop or an empty piece skips this.
        if (ende || pos >= groesse) scanner.Ende(marken);
        {
            // Marks and count change under one lock, and marks are only ever appended, so whoever
            // sees a line counted also finds the mark before it.
            const std::lock_guard<std::mutex> lock(mutex_);
            marken_.insert(marken_.end(), marken.neu.begin(), marken.neu.end());
            stand_.zeilen = marken.zeilen;
        }
        // Only the published marks go; letzte and zeilen carry on, so spacing and numbering run
        // across pieces.
        marken.neu.clear();
        if (arbeit && !arbeit->Weiter(pos, groesse)) break;
    }
    const bool gut = leser.Lesbar() && (!arbeit || !arbeit->StoppGewuenscht());
    const std::lock_guard<std::mutex> lock(mutex_);
    // Until here both flags are false, which tells a running build from an ended one. After a stop
    // or an error the marks and the count published so far stay usable.
    stand_.fertig = gut;
    stand_.fehler = !gut;
    return gut;
}

TZeilenIndex::TStand TZeilenIndex::Stand() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return stand_;
}

TZeilenIndex::TMarke TZeilenIndex::MarkeVor(std::uint64_t zeile) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto nach =
        std::upper_bound(marken_.begin(), marken_.end(), zeile,
                         [](std::uint64_t z, const TMarke& m) { return z < m.zeile; });
    return nach == marken_.begin() ? TMarke{} : *(nach - 1);
}

namespace {

constexpr std::size_t kSchritt = 4096;

}  // namespace

std::optional<std::uint64_t> TDateiZeilen::Naechste(std::uint64_t offset) {
    const bool lf = index_.LfEndetZeile();
    auto byte = [&](std::uint64_t at) {
        const std::string_view b = leser_.Bereich(at, 1);
        return b.empty() ? '\0' : b[0];
    };
    std::uint64_t pos = offset;
    // The first mark has offset 0, ahead of the byte order mark, so it is stepped over here before
    // looking for an LF at the line's start.
    if (pos == 0 && leser_.Bereich(0, 3) == "\xEF\xBB\xBF") pos = 3;
    // An LF where a line starts ends that empty line.
    if (byte(pos) == '\n') return pos + 1;
    for (;;) {
        // A small piece at a time: the reader's window then serves many lines.
        const std::string_view stueck = leser_.Bereich(pos, kSchritt);
        if (stueck.empty()) return std::nullopt;
        const char* p = stueck.data();
        const char* const e = p + stueck.size();
        const char* z = static_cast<const char*>(std::memchr(p, '\x1a', stueck.size()));
        p = NaechstesZeilenende(p, z ? z : e, lf);
        pos += static_cast<std::uint64_t>(p - stueck.data());
        // No line end in this piece: pos already stands behind it, and the search goes on there.
        if (p == e) continue;
        if (p == z) return std::nullopt;
        // The end is read afresh from pos, as CR CR LF takes three bytes and may run beyond the
        // piece just searched.
        return pos + ZeilenendeLaenge(leser_.Bereich(pos, 3));
    }
}

std::optional<std::uint64_t> TDateiZeilen::Start(std::uint64_t n) {
    if (n >= index_.Stand().zeilen) return std::nullopt;
    const TZeilenIndex::TMarke marke = index_.MarkeVor(n);
    std::uint64_t zeile = marke.zeile, start = marke.offset;
    // On from the line asked for last where that is nearer.
    if (gemerkt_ && letzteZeile_ <= n && letzteZeile_ >= zeile) {
        zeile = letzteZeile_;
        start = letzterStart_;
    }
    while (zeile < n) {
        const std::optional<std::uint64_t> naechste = Naechste(start);
        if (!naechste) return std::nullopt;
        start = *naechste;
        ++zeile;
    }
    // Reached only on success, so a failed walk leaves the remembered pair as it was.
    letzteZeile_ = zeile;
    letzterStart_ = start;
    gemerkt_ = true;
    return start;
}

std::string_view TDateiZeilen::Zeile(std::uint64_t n, std::size_t max) {
    const std::optional<std::uint64_t> start = Start(n);
    if (!start) return {};
    const std::string_view zeile = leser_.Zeile(*start, max);
    // An LF where a line starts ends that line: it is empty.
    if (!index_.LfEndetZeile() && zeile.starts_with('\n')) return zeile.substr(0, 0);
    return zeile;
}

namespace {

constexpr std::uint64_t kMeldeTakt = 4096;

// Looks through lines von to bis - 1 for the first (or, with letzte, the last)
// that matches.
std::optional<std::uint64_t> SucheIn(TDateiZeilen& zeilen, const TSuchMuster& muster,
                                     std::uint64_t von, std::uint64_t bis, bool letzte,
                                     TZeilenTreffer& ergebnis, TArbeit* arbeit,
                                     std::uint64_t& gesehen, std::uint64_t gesamt) {
    std::optional<std::uint64_t> treffer;
    for (std::uint64_t n = von; n < bis; ++n) {
        if (++gesehen % kMeldeTakt == 0 && arbeit && !arbeit->Weiter(gesehen, gesamt)) {
            ergebnis.abgebrochen = true;
            return std::nullopt;
        }
        const std::string_view text = zeilen.Zeile(n, kSuchLaenge);
        // An empty text can be an empty line or one whose start was not found; Start tells them
        // apart, without walking again when the line was just reached.
        if (text.empty() && !zeilen.Start(n)) {
            ergebnis.lesefehler = true;
            return std::nullopt;
        }
        if (!muster.Passt(text)) continue;
        treffer = n;
        if (!letzte) break;
    }
    return treffer;
}

}  // namespace

TZeilenTreffer SucheZeile(const TZeilenIndex& index, TZeilenLeser& leser, const TSuchMuster& muster,
                          std::uint64_t ab, bool vorwaerts, TArbeit* arbeit) {
    TZeilenTreffer ergebnis;
    const std::uint64_t gesamt = index.Stand().zeilen;
    if (gesamt == 0) return ergebnis;
    // A start beyond the indexed lines counts as the last line, and ab + 1 below is then gesamt at
    // most, an empty range. gesamt is taken once, so lines indexed during the search are not
    // visited.
    ab = std::min(ab, gesamt - 1);
    TDateiZeilen zeilen(index, leser);
    std::uint64_t gesehen = 0;
    auto fertig = [&](std::optional<std::uint64_t> treffer, bool umgelaufen) {
        if (!treffer) return false;
        ergebnis.gefunden = true;
        ergebnis.zeile = *treffer;
        ergebnis.umgelaufen = umgelaufen;
        return true;
    };
    auto gestoert = [&] { return ergebnis.abgebrochen || ergebnis.lesefehler; };
    if (vorwaerts) {
        if (fertig(
                SucheIn(zeilen, muster, ab + 1, gesamt, false, ergebnis, arbeit, gesehen, gesamt),
                false) ||
            gestoert())
            return ergebnis;
        fertig(SucheIn(zeilen, muster, 0, ab + 1, false, ergebnis, arbeit, gesehen, gesamt), true);
        return ergebnis;
    }
    // Backwards a piece between two marks at a time, each read forwards.
    auto rueckwaerts = [&](std::uint64_t von, std::uint64_t bis) -> std::optional<std::uint64_t> {
        while (bis > von) {
            const std::uint64_t stueck = std::max(index.MarkeVor(bis - 1).zeile, von);
            const std::optional<std::uint64_t> treffer =
                SucheIn(zeilen, muster, stueck, bis, true, ergebnis, arbeit, gesehen, gesamt);
            if (treffer || gestoert()) return treffer;
            bis = stueck;
        }
        return std::nullopt;
    };
    if (fertig(rueckwaerts(0, ab), false) || gestoert()) return ergebnis;
    // ab is the lowest line of this leg and so, read backwards, the last one tried.
    fertig(rueckwaerts(ab, gesamt), true);
    return ergebnis;
}
