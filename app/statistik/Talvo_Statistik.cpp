/*
 * Counts the values of a view's fields in one pass over the rows and turns the counts into
 * statistics. BerechneStatistik makes one TFeldZaehler per field, gives them to one or two
 * threads, and Durchlauf hands each row's bytes to Vor and then Nach. Ergebnis afterwards derives
 * quartiles, histogram and frequent values from what was counted. The two threads tell each other
 * to stop through the flag halt, and the second one's results are read after its join. DatumText
 * stands apart and writes day numbers as dates.
 */
#include "Talvo_Statistik.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <exception>
#include <span>
#include <thread>

#include "TArbeit.h"
#include "Talvo_Leser.h"
#include "Talvo_Modell.h"
#include "Talvo_Sicht.h"
#include "Talvo_ZeilenLeser.h"

namespace {

constexpr std::size_t kFortschrittAlle = 4096;

// The p-quantile of sorted-by-need values, linear between the two nearest
// (as spreadsheets' QUARTILE and numpy's default do). Moves the values.
double Quantil(std::vector<double>& werte, double p) {
    // werte must not be empty, or size() - 1 wraps around. With 10, 20, 30, 40 and p = 0.25, h is
    // 0.75 and k is 0, which gives 10 + 0.75 * 10 = 17.5.
    const double h = p * static_cast<double>(werte.size() - 1);
    const auto k = static_cast<std::size_t>(std::floor(h));
    const auto mitte = werte.begin() + static_cast<std::ptrdiff_t>(k);
    // Puts the k-th value in its place, nothing larger before it and nothing smaller after it,
    // without a full sort. Any order will do beforehand, so Ergebnis can pass the same vector
    // three times.
    std::nth_element(werte.begin(), mitte, werte.end());
    const double unten = *mitte;
    if (k + 1 >= werte.size() || h == static_cast<double>(k)) return unten;
    // The next value up is the smallest of those after k.
    const double oben = *std::min_element(mitte + 1, werte.end());
    return unten + (h - static_cast<double>(k)) * (oben - unten);
}

// An even share, held between min and max. With the default bounds for numbers, 4 fields are cut
// from 2^23 to 2^22 each, while 100 fields are raised from 335544 to 2^20, so together they may
// keep more than gesamt.
std::size_t Anteil(std::size_t gesamt, std::size_t teile, std::size_t min, std::size_t max) {
    return std::clamp(gesamt / std::max<std::size_t>(teile, 1), min, max);
}

}  // namespace

TFeldZaehler::TFeldZaehler(std::size_t feld, TFeldwertRegel regel, const TLexItem* item,
                           std::size_t maxZahlen, std::size_t maxWerte)
    : feld_(feld),
      regel_(std::move(regel)),
      item_(item),
      maxZahlen_(std::max<std::size_t>(maxZahlen, 1)),
      haeufigkeit_(maxWerte) {
    s_.Feld = feld;
    s_.HatCodes = item && item->Codes;
    // Asks regel_, as regel has been moved from. Being set before the first value, Datum keeps
    // plain numbers in a date field out of the position measures.
    if (regel_.Art() == TFeldwertArt::Datum) s_.Art = TStatistikArt::Datum;
}

void TFeldZaehler::NimmZahl(double x) {
    if (s_.Zahlen == 0) {
        s_.Minimum = s_.Maximum = x;
    } else {
        s_.Minimum = std::min(s_.Minimum, x);
        s_.Maximum = std::max(s_.Maximum, x);
    }
    ++s_.Zahlen;
    summe_ += x;
    if (zahlen_.size() < maxZahlen_) {
        zahlen_.push_back(x);
        return;
    }
    // Beyond the bound, a sample every value had the same chance to be in
    // (reservoir sampling), with a fixed seed: the same file gives the same figures.
    zufall_ ^= zufall_ << 13;
    zufall_ ^= zufall_ >> 7;
    zufall_ ^= zufall_ << 17;
    // Zahlen already includes x, so the divisor is never 0. With 1000 places the 4000th number
    // draws j from 0 to 3999 and gets in where j is below 1000, one time in four.
    const std::uint64_t j = zufall_ % s_.Zahlen;
    if (j < maxZahlen_) zahlen_[j] = x;
}

void TFeldZaehler::Vor(std::string_view roh) {
    ++s_.Zeilen;
    wert_ = regel_.Lies(roh);
    const TFeldwert& w = wert_;
    // Blank, "?" and "|" return early below; without this reset Nach would count them with the
    // hash of an earlier value.
    zaehlen_ = false;
    switch (w.Art) {
        case TFeldwertArt::Leer:
            ++s_.Leer;
            return;
        case TFeldwertArt::Fehlend:
            ++s_.Fehlend;
            return;
        case TFeldwertArt::Unbekannt:
            ++s_.Unbekannt;
            return;
        case TFeldwertArt::Zahl:
            // The first number makes the field a numeric one; texts beside it still count as
            // present but do not enter the position measures.
            if (s_.Art != TStatistikArt::Datum) {
                s_.Art = TStatistikArt::Zahl;
                NimmZahl(w.Zahl);
            }
            break;
        case TFeldwertArt::Datum:
            if (s_.Art == TStatistikArt::Datum) NimmZahl(w.Zahl);
            break;
        case TFeldwertArt::Code:
        case TFeldwertArt::Text:
            break;
    }
    ++s_.Vorhanden;
    // A value with a fault stays in Vorhanden and among the frequent values; it is counted under
    // one of the two faults, not both.
    if (w.Grund == TWertFehler::AusserhalbBereich || w.Grund == TWertFehler::CodeUnbekannt) {
        ++s_.AusserhalbBereich;
    } else if (w.Grund != TWertFehler::Keiner) {
        ++s_.Unpassend;
    }
    hash_ = THaeufigkeit::Hash(w.Text);
    haeufigkeit_.Vormerken(hash_);
    zaehlen_ = true;
}

void TFeldZaehler::Nach() {
    if (zaehlen_) haeufigkeit_.Zaehle(wert_.Text, hash_);
}

TFeldStatistik TFeldZaehler::Ergebnis(const TStatistikGrenzen& grenzen) const {
    // Works on a copy of the counts, so the counter stays as it is and could go on counting.
    TFeldStatistik s = s_;
    s.HaeufigkeitGenau = haeufigkeit_.Genau();
    s.Verschieden = haeufigkeit_.Verschieden();
    s.Haeufigste = haeufigkeit_.Haeufigste(grenzen.Haeufigste);
    if (s.HatCodes) {
        std::vector<std::pair<std::string_view, const TLexCode*>> codes;
        // The vector holds views and pointers into the dictionary's code set, which must outlive
        // the counter. Sorting gives a fixed order, and codes that never came are listed with 0.
        for (const auto& [code, eintrag] : *item_->Codes) codes.emplace_back(code, &eintrag);
        std::sort(codes.begin(), codes.end());
        for (const auto& [code, eintrag] : codes)
            s.Codes.push_back(
                {std::string(code), std::string(eintrag->Bedeutung), haeufigkeit_.Anzahl(code)});
    }
    // Quantil and the histogram need at least one number; without any, the measures stay 0 and the
    // histogram empty.
    if (s.Zahlen == 0) return s;
    s.Mittel = static_cast<double>(summe_ / static_cast<long double>(s.Zahlen));
    s.LageGenau = s.Zahlen <= zahlen_.size();
    // A copy, because Quantil reorders its values and this method is const.
    std::vector<double> werte = zahlen_;
    s.Q1 = Quantil(werte, 0.25);
    s.Median = Quantil(werte, 0.5);
    s.Q3 = Quantil(werte, 0.75);

    const double spanne = s.Maximum - s.Minimum;
    std::size_t klassen = std::max<std::size_t>(grenzen.Klassen, 1);
    const bool ganz =
        std::all_of(werte.begin(), werte.end(), [](double x) { return x == std::floor(x); });
    // Whole values (days, counts) get classes of whole width, each from Von
    // to Bis inclusive (Von = Bis over a small range); others classes of
    // equal width, the last one including the maximum.
    double breite = 0;
    if (ganz) {
        // From 0 to 49 with 20 classes, 50 / 20 = 2.5 is rounded up to a width of 3, which needs
        // 17 classes; the last one, from 48, is cut to end at 49.
        breite = std::ceil((spanne + 1) / static_cast<double>(klassen));
        klassen = static_cast<std::size_t>(std::ceil((spanne + 1) / breite));
    } else if (spanne == 0) {
        // One fractional value repeated: a width of 0 would be divided by below.
        klassen = 1;
        breite = 1;
    } else {
        breite = spanne / static_cast<double>(klassen);
    }
    s.Histogramm.resize(klassen);
    for (std::size_t i = 0; i < klassen; ++i) {
        THistogrammKlasse& k = s.Histogramm[i];
        k.Von = s.Minimum + breite * static_cast<double>(i);
        k.Bis = ganz               ? std::min(k.Von + breite - 1, s.Maximum)
                : i + 1 == klassen ? s.Maximum
                                   : k.Von + breite;
    }
    std::vector<std::uint64_t> anzahl(klassen, 0);
    for (const double x : werte) {
        auto k = static_cast<std::size_t>((x - s.Minimum) / breite);
        // With classes of equal width the maximum itself comes out at index klassen, one past the
        // end, and is put into the last class.
        ++anzahl[std::min(k, klassen - 1)];
    }
    // A sample's classes scaled to all values.
    const double faktor =
        s.LageGenau ? 1.0 : static_cast<double>(s.Zahlen) / static_cast<double>(werte.size());
    for (std::size_t i = 0; i < klassen; ++i)
        s.Histogramm[i].Anzahl =
            static_cast<std::uint64_t>(std::llround(static_cast<double>(anzahl[i]) * faktor));
    return s;
}

namespace {

enum class TLauf : std::uint8_t { Fertig, Abgebrochen, Lesefehler };

// One pass over the view's rows for the counters given (counter i takes
// field welche[i]). Only the pass that meldet reports progress; any stops
// once the work asks for it or halt is set.
TLauf Durchlauf(const TEntitaetsSicht& sicht, std::span<TFeldZaehler> zaehler,
                std::span<const std::size_t> welche, TArbeit* arbeit, bool meldet,
                const std::atomic<bool>& halt) {
    const auto alle = sicht.Felder();
    const std::size_t n = sicht.Zeilen();
    for (std::size_t r = 0; r < n; ++r) {
        if (r % kFortschrittAlle == 0 && r > 0) {
            // Relaxed order is enough, as the flag carries no other data; the results are handed
            // over by the join.
            if (halt.load(std::memory_order_relaxed)) return TLauf::Abgebrochen;
            if (arbeit && (meldet ? !arbeit->Weiter(r, n) : arbeit->StoppGewuenscht()))
                return TLauf::Abgebrochen;
        }
        const TWertzeile z = sicht.Zeile(r);
        // An empty row may be a real one or a failed read, so the reader is asked whether it can
        // still read; with no reader it counts as a read error.
        if (z.Empty()) {
            const TZeilenLeser* leser = sicht.Leser();
            if (!leser || !leser->Lesbar()) return TLauf::Lesefehler;
        }
        for (std::size_t i = 0; i < zaehler.size(); ++i)
            zaehler[i].Vor(FeldBytes(z, alle[welche[i]]));
        for (TFeldZaehler& z1 : zaehler) z1.Nach();
    }
    return TLauf::Fertig;
}

}  // namespace

TEntitaetsStatistik BerechneStatistik(const TEntitaetsSicht& sicht,
                                      const std::vector<std::size_t>& felder, TArbeit* arbeit,
                                      const TStatistikGrenzen& grenzen) {
    TEntitaetsStatistik ergebnis;
    if (!sicht.HatEntitaet()) return ergebnis;
    ergebnis.Entitaet = sicht.EntitaetsIndex();
    ergebnis.Gefiltert = sicht.Gefiltert();
    const auto alle = sicht.Felder();
    std::vector<std::size_t> welche = felder;
    if (welche.empty())
        for (std::size_t f = 0; f < alle.size(); ++f) welche.push_back(f);
    // Runs after the empty list was filled, so a list of nothing but invalid indexes gives no
    // fields rather than all. A field named twice is counted twice.
    std::erase_if(welche, [&](std::size_t f) { return f >= alle.size(); });

    const std::size_t maxZahlen =
        Anteil(grenzen.Zahlen, welche.size(), grenzen.MinZahlenJeFeld, grenzen.MaxZahlenJeFeld);
    const std::size_t maxWerte =
        Anteil(grenzen.Werte, welche.size(), grenzen.MinWerteJeFeld, grenzen.MaxWerteJeFeld);
    std::vector<TFeldZaehler> zaehler;
    zaehler.reserve(welche.size());
    for (const std::size_t f : welche) {
        const TLexItem* item = sicht.Item(f);
        zaehler.emplace_back(f, TFeldwertRegel(alle[f], item), item, maxZahlen, maxWerte);
    }

    // Where the machine has a second core, it takes half the fields, each
    // reading the lines through a reader of its own: the fields' counts, not
    // the reading, are most of the work.
    const std::size_t n = sicht.Zeilen();
    // By default 10 fields are split from 104858 rows on. hardware_concurrency may return 0 where
    // the number is unknown, and then one thread does it all.
    const bool zwei = welche.size() >= 2 && n * welche.size() >= grenzen.NebenherAb &&
                      std::thread::hardware_concurrency() >= 2;
    // Of 7 fields the calling thread takes the first 3 and the second thread the other 4. Without
    // a split hinten is empty.
    const std::size_t teil = zwei ? welche.size() / 2 : welche.size();
    const std::span<TFeldZaehler> vorne(zaehler.data(), teil),
        hinten(zaehler.data() + teil, zaehler.size() - teil);
    const std::span<const std::size_t> vorneFelder(welche.data(), teil),
        hintenFelder(welche.data() + teil, welche.size() - teil);
    std::atomic<bool> halt{false};
    TLauf lauf = TLauf::Fertig, nebenLauf = TLauf::Fertig;
    std::exception_ptr nebenFehler;
    std::vector<TFeldStatistik> nebenErgebnis;
    std::thread neben;
    if (zwei) {
        // The second view and its reader are made here on the calling thread and then belong to
        // the lambda. The rest is captured by reference, so the thread must be joined before this
        // function is left.
        neben = std::thread([&, zweite = TEntitaetsSicht(sicht, std::shared_ptr<TZeilenLeser>(
                                                                    sicht.Modell().NeuerLeser()))] {
            try {
                nebenLauf = Durchlauf(zweite, hinten, hintenFelder, arbeit, false, halt);
                if (nebenLauf == TLauf::Fertig)
                    for (const TFeldZaehler& z : hinten)
                        nebenErgebnis.push_back(z.Ergebnis(grenzen));
            } catch (...) {
                // An exception leaving a thread's function would end the program; it is kept and
                // thrown again after the join.
                nebenFehler = std::current_exception();
            }
            if (nebenLauf != TLauf::Fertig || nebenFehler) halt = true;
        });
    }
    try {
        lauf = Durchlauf(sicht, vorne, vorneFelder, arbeit, true, halt);
        if (lauf != TLauf::Fertig) halt = true;
        if (lauf == TLauf::Fertig)
            for (const TFeldZaehler& z : vorne) ergebnis.Felder.push_back(z.Ergebnis(grenzen));
    } catch (...) {
        // Stop first, then join: the other side ends at its next look at halt, and destroying a
        // thread not yet joined would end the program.
        halt = true;
        if (neben.joinable()) neben.join();
        throw;
    }
    if (neben.joinable()) neben.join();
    if (nebenFehler) std::rethrow_exception(nebenFehler);
    // A stop or a read error on either side ends both.
    if (lauf == TLauf::Lesefehler || nebenLauf == TLauf::Lesefehler) {
        // Tested first because a read error on one side sets halt, which can make the other side
        // report Abgebrochen.
        ergebnis.Lesefehler = true;
    } else if (lauf != TLauf::Fertig || nebenLauf != TLauf::Fertig) {
        ergebnis.Abgebrochen = true;
    }
    if (ergebnis.Lesefehler || ergebnis.Abgebrochen) {
        // One half may have finished before the other stopped; its fields are dropped too, and
        // Zeilen stays 0.
        ergebnis.Felder.clear();
        return ergebnis;
    }
    ergebnis.Zeilen = n;
    // The second half goes behind the first, which keeps the order of welche.
    for (TFeldStatistik& f : nebenErgebnis) ergebnis.Felder.push_back(std::move(f));
    return ergebnis;
}

std::string DatumText(double tage, bool mitZeit) {
    const double ganz = std::floor(tage);
    // Because ganz is rounded down, the fraction is not negative before 1970 either: -0.25 is day
    // -1 plus 64800 seconds, 1969-12-31 18:00.
    auto sekunden = static_cast<std::int64_t>(std::llround((tage - ganz) * 86400.0));
    std::int64_t z = static_cast<std::int64_t>(ganz);
    // Rounding can reach a full day: 0.999999 gives 86400 seconds, which becomes 00:00 of the next
    // day instead of 24:00.
    if (sekunden >= 86400) {
        sekunden -= 86400;
        ++z;
    }
    // Civil date from days (proleptic Gregorian).
    z += 719468;
    // Days now count from 0000-03-01, so a leap day is the last of its year. An era is 400 years
    // or 146097 days; the subtraction makes the division round down for negative z.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned tag = doy - (153 * mp + 2) / 5 + 1;
    const unsigned monat = mp < 10 ? mp + 3 : mp - 9;
    // January and February end a year that began in March, hence the 1 added. Day 0 gives era 4,
    // yoe 369, doy 306 and mp 10, so 1970-01-01.
    const std::int64_t jahr = static_cast<std::int64_t>(yoe) + era * 400 + (monat <= 2 ? 1 : 0);
    char text[48];
    if (mitZeit || sekunden != 0) {
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02d:%02d", static_cast<long long>(jahr),
                      monat, tag, static_cast<int>(sekunden / 3600),
                      static_cast<int>(sekunden / 60 % 60));
    } else {
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(jahr), monat,
                      tag);
    }
    return text;
}
