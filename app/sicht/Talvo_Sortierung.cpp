#include "Talvo_Sortierung.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <algorithm>
#include <bit>
#include <numeric>
#include <string>
#include <unordered_map>

#include "TArbeit.h"
#include "Talvo_Feldwert.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Sicht.h"
#include "Talvo_ZeilenLeser.h"

namespace {

constexpr std::size_t kFortschrittAlle = 4096;
// Lines sorted in one piece, between two looks at the progress and a stop.
constexpr std::size_t kStueck = std::size_t{1} << 18;

// One line while it is sorted: its rank (numbers, dates and numeric codes;
// codes as text; text; blank; "?"; "|"), its key within the rank, its line.
struct TSatz {
    std::uint64_t schluessel;
    std::uint32_t zeile;
    std::uint8_t rang;
};

enum TRang : std::uint8_t { kZahl, kCodeText, kText, kLeer, kFehlend, kUnbekannt };

bool operator<(const TSatz& a, const TSatz& b) {
    if (a.rang != b.rang) return a.rang < b.rang;
    if (a.schluessel != b.schluessel) return a.schluessel < b.schluessel;
    return a.zeile < b.zeile;
}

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

TSortErgebnis Sortiere(const TEntitaetsSicht& vorlage, const TSortierung& wie, TArbeit* arbeit) {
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
    std::size_t paesse = 0;
    for (std::size_t breite = kStueck; breite < n; breite *= 2) ++paesse;
    const std::uint64_t gesamt = static_cast<std::uint64_t>(n) * (2 + paesse);
    auto weiter = [&](std::uint64_t fertig) {
        if (arbeit && !arbeit->Weiter(fertig, gesamt)) {
            ergebnis.abgebrochen = true;
            return false;
        }
        return true;
    };

    std::vector<TSatz> saetze(n);
    TTexte texte;
    for (std::size_t r = 0; r < n; ++r) {
        if (r % kFortschrittAlle == 0 && r > 0 && !weiter(r)) return ergebnis;
        const TWertzeile z = sicht.Zeile(r);
        if (z.Empty() && (!sicht.Leser() || !sicht.Leser()->Lesbar())) {
            ergebnis.lesefehler = true;
            return ergebnis;
        }
        const TFeldwert w = regel.Lies(FeldBytes(z, feld));
        TSatz& s = saetze[r];
        s.zeile = static_cast<std::uint32_t>(r);
        s.schluessel = 0;
        switch (w.Art) {
            case TFeldwertArt::Zahl:
            case TFeldwertArt::Datum:
                s.rang = kZahl;
                s.schluessel = Ordnend(w.Zahl);
                break;
            case TFeldwertArt::Code:
                if (wie.nachBedeutung) {
                    s.rang = kCodeText;
                    s.schluessel = w.Eintrag ? texte.Nummer(w.Eintrag->Bedeutung, true)
                                             : texte.Nummer(w.Text, false);
                } else if (w.Numerisch) {
                    s.rang = kZahl;
                    s.schluessel = Ordnend(w.Zahl);
                } else {
                    s.rang = kCodeText;
                    s.schluessel = texte.Nummer(w.Text, false);
                }
                break;
            case TFeldwertArt::Text:
                s.rang = kText;
                s.schluessel = texte.Nummer(w.Text, false);
                break;
            case TFeldwertArt::Leer:
                s.rang = kLeer;
                break;
            case TFeldwertArt::Fehlend:
                s.rang = kFehlend;
                break;
            case TFeldwertArt::Unbekannt:
                s.rang = kUnbekannt;
                break;
        }
    }
    const std::vector<std::uint32_t> platz =
        texte.Plaetze(sicht.Regel().zeichensatz,
                      sicht.Lexikon() ? sicht.Lexikon()->Zeichensatz() : TZeichensatz::Cp1252);
    for (TSatz& s : saetze) {
        if (s.rang == kCodeText || s.rang == kText) s.schluessel = platz[s.schluessel];
        // Falling values; what has none stays last, equal values in file order.
        if (wie.absteigend && s.rang <= kText) s.schluessel = ~s.schluessel;
    }

    // In pieces, then merged: the progress moves and a stop is heard.
    std::uint64_t fertig = n;
    for (std::size_t a = 0; a < n; a += kStueck) {
        const std::size_t b = std::min(n, a + kStueck);
        std::sort(saetze.begin() + static_cast<std::ptrdiff_t>(a),
                  saetze.begin() + static_cast<std::ptrdiff_t>(b));
        fertig += b - a;
        if (!weiter(fertig)) return ergebnis;
    }
    for (std::size_t breite = kStueck; breite < n; breite *= 2) {
        for (std::size_t a = 0; a + breite < n; a += 2 * breite) {
            const auto anfang = saetze.begin() + static_cast<std::ptrdiff_t>(a);
            std::inplace_merge(
                anfang, anfang + static_cast<std::ptrdiff_t>(breite),
                saetze.begin() + static_cast<std::ptrdiff_t>(std::min(n, a + 2 * breite)));
            if (!weiter(fertig + std::min(n, a + 2 * breite))) return ergebnis;
        }
        fertig += n;
    }
    ergebnis.ordnung.resize(n);
    for (std::size_t i = 0; i < n; ++i) ergebnis.ordnung[i] = saetze[i].zeile;
    return ergebnis;
}
