#include "Talvo_Sortierung.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <exception>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

#include "TArbeit.h"
#include "Talvo_Feldwert.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_Sicht.h"
#include "Talvo_ZeilenLeser.h"

namespace {

constexpr std::size_t kFortschrittAlle = 4096;

// A line's rank in the sort: numbers, dates and numeric codes; codes as text;
// text; blank; "?"; "|". Within a rank its key orders it.
enum TRang : std::uint8_t { kZahl, kCodeText, kText, kLeer, kFehlend, kUnbekannt, kRaenge };

// A double as an unsigned key of the same order.
std::uint64_t Ordnend(double d) {
    const auto u = std::bit_cast<std::uint64_t>(d == 0 ? 0.0 : d);
    return (u >> 63) != 0 ? ~u : u | (std::uint64_t{1} << 63);
}

// The distinct texts of the field (or the meanings of its codes), each once,
// until they are put in the locale's order.
class TTexte {
  public:
    // Its number; bedeutung: a meaning, in the dictionary's character set.
    std::uint32_t Nummer(std::string_view bytes, bool bedeutung) {
        schluessel_.assign(1, bedeutung ? '\1' : '\0');
        schluessel_.append(bytes);
        const auto [it, neu] = nummern_.try_emplace(schluessel_, 0);
        if (neu) {
            it->second = static_cast<std::uint32_t>(texte_.size());
            texte_.push_back(&it->first);
        }
        return it->second;
    }
    // The place of each text in the locale's order, by its number.
    [[nodiscard]] std::vector<std::uint32_t> Plaetze(TZeichensatz datei,
                                                     TZeichensatz lexikon) const {
        QCollator collator;
        // "A2" before "A10", as a reader of numbers in names expects.
        collator.setNumericMode(true);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(texte_.size());
        for (const std::string* t : texte_) {
            const std::string_view b = std::string_view(*t).substr(1);
            keys.push_back(collator.sortKey(Dekodiere(b, (*t)[0] ? lexikon : datei)));
        }
        std::vector<std::uint32_t> folge(texte_.size());
        std::iota(folge.begin(), folge.end(), 0U);
        std::sort(folge.begin(), folge.end(), [&](std::uint32_t a, std::uint32_t b) {
            const int c = keys[a].compare(keys[b]);
            return c != 0 ? c < 0 : *texte_[a] < *texte_[b];
        });
        std::vector<std::uint32_t> platz(texte_.size());
        for (std::size_t i = 0; i < folge.size(); ++i)
            platz[folge[i]] = static_cast<std::uint32_t>(i);
        return platz;
    }

    // The texts of andere taken in: each of its numbers' number here.
    [[nodiscard]] std::vector<std::uint32_t> Uebernimm(const TTexte& andere) {
        std::vector<std::uint32_t> nummer(andere.texte_.size());
        for (std::size_t i = 0; i < nummer.size(); ++i) {
            const std::string& t = *andere.texte_[i];
            nummer[i] = Nummer(std::string_view(t).substr(1), t[0] != 0);
        }
        return nummer;
    }

  private:
    std::unordered_map<std::string, std::uint32_t> nummern_;
    std::vector<const std::string*> texte_;  // by number; the map's keys never move
    std::string schluessel_;
};

}  // namespace

TSortierung NaechsteSortierung(const TSortierung& jetzt, std::size_t feld, TSortWahl wahl,
                               bool nachBedeutung) {
    TSortierung neu;
    neu.feld = feld;
    neu.nachBedeutung = nachBedeutung;
    if (wahl == TSortWahl::Weiter) {
        const bool gleich = jetzt.aktiv && jetzt.feld == feld;
        wahl = !gleich ? TSortWahl::Auf : jetzt.absteigend ? TSortWahl::Datei : TSortWahl::Ab;
    }
    neu.aktiv = wahl != TSortWahl::Datei;
    neu.absteigend = wahl == TSortWahl::Ab;
    return neu;
}

namespace {

enum class TLauf : std::uint8_t { Fertig, Abgebrochen, Lesefehler };

// What one thread read of a run of lines: each line's rank and key went to
// the shared arrays, its texts are its own.
struct TTeil {
    TTexte texte;
    TLauf lauf = TLauf::Fertig;
    bool exakt = true;                                // every number's integer key is exact
    unsigned arten = 0;                               // the scales of the numbers seen (TArt bits)
    std::array<std::size_t, kRaenge> anzahl{};        // lines of each rank
    std::uint64_t minZahl = UINT64_MAX, maxZahl = 0;  // the numbers' keys
};

// The scale of a number's integer key: the field's decimals, whole (a code),
// seconds (a date). One scale in a field: the integers order as the values.
enum TArt : unsigned { kMitKomma = 1, kGanz = 2, kSekunden = 4 };

// The keys of a field's lines, made from the lines as they are read.
struct TLesen {
    const TFeldwertRegel& regel;
    const TAnzeigeObj& feld;
    bool nachBedeutung = false;
    bool ganz = true;  // numbers by their integer key, else by their value
    std::uint64_t* schluessel = nullptr;
    std::uint8_t* rang = nullptr;
    TArbeit* arbeit = nullptr;
    std::uint64_t gesamt = 0;
    std::atomic<bool> halt{false};

    // Lines von to bis (of the entity, from 0); only the thread that meldet
    // reports progress, any stops once asked to.
    void Lies(const TEntitaetsSicht& sicht, std::size_t von, std::size_t bis, bool meldet,
              TTeil& teil) {
        const unsigned ganzeArt = regel.Nachkomma() == 0 ? kMitKomma : kGanz;
        // The lines of all threads, as this one's share of them goes.
        const std::uint64_t anteil = gesamt / 2 / std::max<std::size_t>(bis - von, 1);
        for (std::size_t r = von; r < bis; ++r) {
            if ((r - von) % kFortschrittAlle == 0 && r > von) {
                const bool stopp = halt.load(std::memory_order_relaxed) ||
                                   (arbeit && (meldet ? !arbeit->Weiter((r - von) * anteil, gesamt)
                                                      : arbeit->StoppGewuenscht()));
                if (stopp) {
                    teil.lauf = TLauf::Abgebrochen;
                    return;
                }
            }
            const TWertzeile z = sicht.Zeile(r);
            if (z.Empty() && (!sicht.Leser() || !sicht.Leser()->Lesbar())) {
                teil.lauf = TLauf::Lesefehler;
                return;
            }
            const TFeldwert w = regel.Lies(FeldBytes(z, feld));
            std::uint64_t& s = schluessel[r];
            std::uint8_t& g = rang[r];
            s = 0;
            auto zahl = [&](unsigned art) {
                g = kZahl;
                teil.arten |= art;
                teil.exakt = teil.exakt && w.Exakt;
                // Signed integers as unsigned ones of the same order.
                s = ganz ? static_cast<std::uint64_t>(w.Schluessel) ^ (std::uint64_t{1} << 63)
                         : Ordnend(w.Zahl);
                teil.minZahl = std::min(teil.minZahl, s);
                teil.maxZahl = std::max(teil.maxZahl, s);
            };
            switch (w.Art) {
                case TFeldwertArt::Zahl:
                    zahl(kMitKomma);
                    break;
                case TFeldwertArt::Datum:
                    zahl(kSekunden);
                    break;
                case TFeldwertArt::Code:
                    if (nachBedeutung) {
                        g = kCodeText;
                        s = w.Eintrag ? teil.texte.Nummer(w.Eintrag->Bedeutung, true)
                                      : teil.texte.Nummer(w.Text, false);
                    } else if (w.Numerisch) {
                        zahl(ganzeArt);
                    } else {
                        g = kCodeText;
                        s = teil.texte.Nummer(w.Text, false);
                    }
                    break;
                case TFeldwertArt::Text:
                    g = kText;
                    s = teil.texte.Nummer(w.Text, false);
                    break;
                case TFeldwertArt::Leer:
                    g = kLeer;
                    break;
                case TFeldwertArt::Fehlend:
                    g = kFehlend;
                    break;
                case TFeldwertArt::Unbekannt:
                    g = kUnbekannt;
                    break;
            }
            ++teil.anzahl[g];
        }
    }
};

// Sorts the m words of werte by their bits von to bis, in the order they come
// where those are equal (a radix sort, 11 bits a pass), through puffer of the
// same size; the result is where the returned pointer points. weiter is asked
// after each pass; false ends it unsorted (nullptr).
template <class TWeiter>
std::uint64_t* RadixSortiere(std::uint64_t* werte, std::uint64_t* puffer, std::size_t m,
                             unsigned von, unsigned bis, TWeiter weiter) {
    constexpr unsigned kBits = 11;
    constexpr std::size_t kFaecher = std::size_t{1} << kBits;
    const unsigned paesse = (bis - von + kBits - 1) / kBits;
    if (paesse == 0 || m < 2) return werte;
    // Every pass's counts in one look at the values.
    std::vector<std::array<std::size_t, kFaecher>> zahl(paesse);
    for (auto& z : zahl) z.fill(0);
    for (std::size_t i = 0; i < m; ++i)
        for (unsigned p = 0; p < paesse; ++p)
            ++zahl[p][(werte[i] >> (von + p * kBits)) & (kFaecher - 1)];
    for (unsigned p = 0; p < paesse; ++p) {
        auto& z = zahl[p];
        // A pass where every value has the same digit changes nothing.
        if (std::find(z.begin(), z.end(), m) != z.end()) continue;
        std::size_t summe = 0;
        for (std::size_t& f : z) summe += std::exchange(f, summe);
        const unsigned schieben = von + p * kBits;
        for (std::size_t i = 0; i < m; ++i)
            puffer[z[(werte[i] >> schieben) & (kFaecher - 1)]++] = werte[i];
        std::swap(werte, puffer);
        if (!weiter()) return nullptr;
    }
    return werte;
}

}  // namespace

TSortErgebnis Sortiere(const TEntitaetsSicht& vorlage, const TSortierung& wie, TArbeit* arbeit,
                       std::size_t nebenherAb) {
    TSortErgebnis ergebnis;
    if (!vorlage.HatEntitaet() || wie.feld >= vorlage.Felder().size()) return ergebnis;
    // Every value line, whatever the rows shown.
    TEntitaetsSicht sicht = vorlage;
    sicht.SetFilter(nullptr);
    sicht.SetOrdnung(nullptr, {});
    const std::size_t n = sicht.AlleZeilen();
    if (n > UINT32_MAX) {
        ergebnis.zuGross = true;
        return ergebnis;
    }
    const TAnzeigeObj& feld = sicht.Felder()[wie.feld];
    const TFeldwertRegel regel(feld, sicht.Item(wie.feld));
    // Reading the lines is half the progress, sorting the other half.
    const std::uint64_t gesamt = static_cast<std::uint64_t>(n) * 2;
    // Not cleared: every line's rank and key is written, by the thread that
    // reads it (which spares a pass over the memory).
    const std::unique_ptr<std::uint64_t[]> schluessel(new std::uint64_t[n]);
    const std::unique_ptr<std::uint8_t[]> rang(new std::uint8_t[n]);
    TLesen lesen{regel, feld};
    lesen.nachBedeutung = wie.nachBedeutung;
    lesen.schluessel = schluessel.get();
    lesen.rang = rang.get();
    lesen.arbeit = arbeit;
    lesen.gesamt = gesamt;

    // Where there is a second core, a second thread reads the second half of
    // the lines through a reader of its own: reading the lines and making
    // their keys are most of the work.
    const bool zwei = n >= std::max<std::size_t>(nebenherAb, 2) &&
                      (nebenherAb == 0 || std::thread::hardware_concurrency() >= 2);
    TTeil vorne, hinten;
    std::size_t mitte = n;
    auto liesAlle = [&]() {
        vorne = TTeil{};
        hinten = TTeil{};
        std::shared_ptr<TZeilenLeser> zweiter;
        if (zwei) zweiter = sicht.Modell().NeuerLeser();
        mitte = zweiter ? n / 2 : n;
        std::thread neben;
        std::exception_ptr nebenFehler;
        if (zweiter) {
            neben = std::thread([&, andere = TEntitaetsSicht(sicht, zweiter)] {
                try {
                    lesen.Lies(andere, mitte, n, false, hinten);
                } catch (...) {
                    nebenFehler = std::current_exception();
                }
                if (nebenFehler || hinten.lauf != TLauf::Fertig) lesen.halt = true;
            });
        }
        try {
            lesen.Lies(sicht, 0, mitte, true, vorne);
            if (vorne.lauf != TLauf::Fertig) lesen.halt = true;
        } catch (...) {
            lesen.halt = true;
            if (neben.joinable()) neben.join();
            throw;
        }
        if (neben.joinable()) neben.join();
        if (nebenFehler) std::rethrow_exception(nebenFehler);
    };
    liesAlle();
    // Integer keys order exactly where every number of the field has one of
    // the same scale; else (more than 18 digits, numbers mixed with dates) the
    // lines are read again and the numbers ordered by their values.
    const unsigned arten = vorne.arten | hinten.arten;
    if (vorne.lauf == TLauf::Fertig && hinten.lauf == TLauf::Fertig &&
        (!vorne.exakt || !hinten.exakt || std::popcount(arten) > 1)) {
        lesen.ganz = false;
        liesAlle();
    }
    if (vorne.lauf == TLauf::Lesefehler || hinten.lauf == TLauf::Lesefehler) {
        ergebnis.lesefehler = true;
        return ergebnis;
    }
    if (vorne.lauf != TLauf::Fertig || hinten.lauf != TLauf::Fertig) {
        ergebnis.abgebrochen = true;
        return ergebnis;
    }

    // The texts in the locale's order: the second half's texts by the first's numbers.
    const std::vector<std::uint32_t> nummer = vorne.texte.Uebernimm(hinten.texte);
    const std::vector<std::uint32_t> platz = vorne.texte.Plaetze(
        sicht.Regel().zeichensatz,
        sicht.Lexikon() ? sicht.Lexikon()->Zeichensatz() : TZeichensatz::Cp1252);
    if (!platz.empty()) {
        for (std::size_t r = 0; r < n; ++r)
            if (rang[r] == kCodeText || rang[r] == kText)
                schluessel[r] = platz[r < mitte ? schluessel[r] : nummer[schluessel[r]]];
    }
    std::array<std::size_t, kRaenge> anzahl{};
    for (std::size_t g = 0; g < kRaenge; ++g) anzahl[g] = vorne.anzahl[g] + hinten.anzahl[g];
    // Where one rank alone has keys, its words take the place of the keys.
    const bool einRang =
        (anzahl[kZahl] != 0) + (anzahl[kCodeText] != 0) + (anzahl[kText] != 0) == 1;

    // Rank by rank: the ranks of values by their keys, falling or rising; blank,
    // "?" and "|" last in file order. Equal keys keep their file order.
    std::uint64_t fertig = n;
    auto weiter = [&](std::size_t mehr) {
        fertig += mehr;
        if (arbeit && !arbeit->Weiter(fertig, gesamt)) {
            ergebnis.abgebrochen = true;
            return false;
        }
        return true;
    };
    std::vector<std::uint32_t> ordnung;
    ordnung.reserve(n);
    const auto zeilenBits = static_cast<unsigned>(std::bit_width(n - 1));
    for (std::uint8_t g = 0; g < kRaenge; ++g) {
        const std::size_t m = anzahl[g];
        if (m == 0) continue;
        if (g > kText) {
            for (std::size_t r = 0; r < n; ++r)
                if (rang[r] == g) ordnung.push_back(static_cast<std::uint32_t>(r));
            if (!weiter(m)) return ergebnis;
            continue;
        }
        const std::uint64_t min = g == kZahl ? std::min(vorne.minZahl, hinten.minZahl) : 0;
        const std::uint64_t max =
            g == kZahl ? std::max(vorne.maxZahl, hinten.maxZahl) : platz.size() - 1;
        auto abstand = [&](std::uint64_t s) { return wie.absteigend ? max - s : s - min; };
        const auto bits = static_cast<unsigned>(std::bit_width(max - min));
        if (bits + zeilenBits <= 64) {
            // Key and line in one word, the line in the low bits.
            std::unique_ptr<std::uint64_t[]> eigene;
            if (!einRang) eigene.reset(new std::uint64_t[m]);
            std::uint64_t* const wort = einRang ? schluessel.get() : eigene.get();
            const std::unique_ptr<std::uint64_t[]> puffer(new std::uint64_t[m]);
            std::size_t i = 0;
            for (std::size_t r = 0; r < n; ++r)  // i <= r: in place, too
                if (rang[r] == g) wort[i++] = abstand(schluessel[r]) << zeilenBits | r;
            const std::size_t pass = m / ((bits + 10) / 11 + 1);
            const std::uint64_t* sortiert = RadixSortiere(
                wort, puffer.get(), m, zeilenBits, zeilenBits + bits, [&] { return weiter(pass); });
            if (!sortiert) return ergebnis;
            const std::uint64_t maske = (std::uint64_t{1} << zeilenBits) - 1;
            for (i = 0; i < m; ++i)
                ordnung.push_back(static_cast<std::uint32_t>(sortiert[i] & maske));
        } else {
            std::vector<std::pair<std::uint64_t, std::uint32_t>> paar;
            paar.reserve(m);
            for (std::size_t r = 0; r < n; ++r)
                if (rang[r] == g) paar.emplace_back(abstand(schluessel[r]), r);
            std::sort(paar.begin(), paar.end());
            for (const auto& p : paar) ordnung.push_back(p.second);
        }
        if (!weiter(0)) return ergebnis;
    }
    ergebnis.ordnung = std::move(ordnung);
    return ergebnis;
}
