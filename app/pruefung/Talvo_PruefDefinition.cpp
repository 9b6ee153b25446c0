#include "Talvo_PruefDefinition.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "Talvo_PruefZustand.h"
#include "TextRoutines.h"

namespace {

bool Ziffer(char c) { return c >= '0' && c <= '9'; }

// A length written with a blank for its leading zero (" 8"), the rest of the
// group digits: the reader reads it as meant.
bool LeerStattNull(std::string_view gruppe) {
    return PruefZiffern(gruppe.substr(0, 8), 8) && gruppe[8] == ' ' && Ziffer(gruppe[9]) &&
           Ziffer(gruppe[10]);
}

// A length of digits and capital letters with a letter among them, the rest of
// the group digits, as writers put lengths above 99 in base 36 ("AA" is 370);
// -1 for anything else.
int Basis36(std::string_view gruppe) {
    if (!PruefZiffern(gruppe.substr(0, 8), 8) || !Ziffer(gruppe[10])) return -1;
    int wert = 0;
    bool buchstabe = false;
    for (const char c : gruppe.substr(8, 2)) {
        if (Ziffer(c)) {
            wert = wert * 36 + (c - '0');
        } else if (c >= 'A' && c <= 'Z') {
            wert = wert * 36 + (c - 'A' + 10);
            buchstabe = true;
        } else {
            return -1;
        }
    }
    return buchstabe ? wert : -1;
}

// A definition whose every group is 8 digits with a length in its last two: a
// writer's own form of groups, not one of 11 with a character too many or few.
bool AchterGruppen(std::string_view z) {
    if (z.size() <= 8 || (z.size() - 8) % 8 != 0) return false;
    for (std::size_t q = 8; q < z.size(); q += 8) {
        const std::string_view g = z.substr(q, 8);
        if (!PruefZiffern(g, 8) || (g[6] == '0' && g[7] == '0')) return false;
    }
    return true;
}

// How much an 11-character group looks like one: digits, an item "00" and six
// digits of which the first is not 0, a length, fewer decimals; 0 for not digits.
int Glaubhaft(std::string_view g) {
    if (!PruefZiffern(g, 11)) return 0;
    const int laenge = (g[8] - '0') * 10 + (g[9] - '0');
    return 1 + (g[0] == '0' && g[1] == '0') + (g[2] != '0') + (laenge > 0 && g[10] - '0' < laenge);
}

// Of a definition one character short of 8 + 11·k, the group that most likely
// lost a digit: the one that, read with 10 characters, leaves the groups before
// and the shifted ones after it most like groups; the first of equals (the
// next one would only lack its leading zero). -1 where none leaves all digits.
std::int64_t FehlendeZiffer(std::string_view z) {
    const std::size_t n = (z.size() - 7) / 11;
    // Sums of the groups before k as cut, and of those after k shifted by one.
    std::vector<int> vorher(n + 1, 0), nachher(n + 1, 0);
    for (std::size_t j = 0; j < n; ++j) {
        const int p = j + 1 < n ? Glaubhaft(z.substr(8 + 11 * j, 11)) : 0;
        vorher[j + 1] = vorher[j] < 0 || p == 0 ? -1 : vorher[j] + p;
    }
    for (std::size_t j = n; j-- > 1;) {
        const int p = Glaubhaft(z.substr(8 + 11 * j - 1, 11));
        nachher[j - 1] = nachher[j] < 0 || p == 0 ? -1 : nachher[j] + p;
    }
    std::int64_t beste = -1;
    int punkte = -1;
    for (std::size_t k = 0; k < n; ++k) {
        if (vorher[k] < 0 || nachher[k] < 0 || !PruefZiffern(z.substr(8 + 11 * k, 10), 10))
            continue;
        if (vorher[k] + nachher[k] > punkte) {
            punkte = vorher[k] + nachher[k];
            beste = static_cast<std::int64_t>(k);
        }
    }
    return beste;
}

std::uint64_t Gepackt(std::string_view acht) {
    std::uint64_t n = 0;
    std::memcpy(&n, acht.data(), std::min<std::size_t>(acht.size(), 8));
    return n;
}
// What the line's form as a whole says: groups of 8 (achter), or the group
// that lost a digit (luecke, -1 for none).
struct TForm {
    bool achter = false;
    std::int64_t luecke = -1;
};

// The line's form as a whole: the entity number (S04) and a length not
// 8 + 11·k (S05), whose likely cause is named once here so that the groups
// it shifts give no findings of their own.
TForm PruefeForm(TPruefZustand& s, std::string_view z) {
    if (!PruefZiffern(s.nummer_, 6) && s.Will(TRegel::S04)) {
        TBefund b = s.NeuInEntitaet(TRegel::S04, 3);
        b.Wert.Setze(s.nummer_);
        s.ziel_.Befund(b);
    }
    const std::size_t laenge = z.size();
    const bool krumm = laenge > 8 && (laenge - 8) % 11 != 0;
    TForm form;
    form.achter = krumm && AchterGruppen(z);
    form.luecke = krumm && !form.achter && (laenge - 8) % 11 == 10 ? FehlendeZiffer(z) : -1;
    s.ursache_ = form.achter || form.luecke >= 0;
    if ((laenge < 8 || krumm) && s.Will(TRegel::S05)) {
        const std::size_t rest = laenge < 8 ? 0 : (laenge - 8) % 11;
        TBefund b = s.NeuInEntitaet(TRegel::S05, laenge < 8 ? 1 : laenge - rest + 1);
        b.Ist = laenge;
        b.Soll = rest;
        b.Wert.Setze(z.substr(laenge - rest));
        if (form.achter) {
            b.Zeichen = '8';
            b.Spalte = 9;
            b.Soll = (laenge - 8) / 8;
            b.Wert.Setze(z.substr(8, 8));
        } else if (form.luecke >= 0) {
            const auto q = 8 + 11 * static_cast<std::size_t>(form.luecke);
            b.Zeichen = 'Z';
            b.Spalte = q + 1;
            b.Breite = 10;
            b.Feld = form.luecke;
            b.Item.Setze(z.substr(q + 2, 6));
            b.Wert.Setze(z.substr(q, 10));
        }
        s.ziel_.Befund(b);
    }
    return form;
}

// One group of 11 characters from column q + 1, read as feld (S06-S08, S33,
// S34); folge: it is a symptom of the cause S05 named.
void PruefeGruppe(TPruefZustand& s, const TAnzeigeObj& feld, std::string_view gruppe, std::size_t q,
                  bool folge) {
    const auto index = static_cast<std::int64_t>(s.felder_.size() - 1);
    auto feldBefund = [&](TRegel regel, std::uint64_t spalte) {
        TBefund b = s.NeuInEntitaet(regel, spalte);
        b.Feld = index;
        b.Item.Setze(feld.Nummer);
        return b;
    };
    const auto falsch =
        std::find_if(gruppe.begin(), gruppe.end(), [](char c) { return c < '0' || c > '9'; });
    const bool leerStattNull = falsch != gruppe.end() && LeerStattNull(gruppe);
    if (leerStattNull && s.Will(TRegel::S33)) {
        TBefund b = feldBefund(TRegel::S33, q + 9);
        b.Breite = 2;
        b.Wert.Setze(gruppe);
        b.Ist = static_cast<std::uint64_t>(std::max(feld.Laenge, 0));
        s.ziel_.Befund(b);
    }
    if (falsch != gruppe.end() && !leerStattNull) {
        const int basis36 = Basis36(gruppe);
        // The reader takes such a length for 0: the lines after show it.
        if (basis36 >= 0) s.ursache_ = true;
        if (!folge && s.Will(TRegel::S06)) {
            TBefund b = feldBefund(TRegel::S06, q + 1 + (falsch - gruppe.begin()));
            b.Wert.Setze(gruppe);
            if (basis36 >= 0) {
                b.Zeichen = 'B';
                b.Spalte = q + 9;
                b.Breite = 2;
                b.Ist = static_cast<std::uint64_t>(basis36);
            }
            s.ziel_.Befund(b);
        }
    } else if (folge) {
        // S05 named the cause.
    } else if (feld.Laenge == 0) {
        if (s.Will(TRegel::S07)) s.ziel_.Befund(feldBefund(TRegel::S07, q + 9));
    } else if (feld.Nachkomma >= feld.Laenge && s.Will(TRegel::S08)) {
        TBefund b = feldBefund(TRegel::S08, q + 11);
        b.Ist = static_cast<std::uint64_t>(feld.Nachkomma);
        b.Soll = static_cast<std::uint64_t>(feld.Laenge);
        s.ziel_.Befund(b);
    }
    // Shown by its digits 3 to 8, an item not starting "00" looks like one that does.
    if (!folge && (gruppe[0] != '0' || gruppe[1] != '0') && PruefZiffern(gruppe.substr(0, 8), 8) &&
        s.Will(TRegel::S34)) {
        TBefund b = feldBefund(TRegel::S34, q + 1);
        b.Breite = 2;
        b.Wert.Setze(gruppe.substr(0, 8));
        s.ziel_.Befund(b);
    }
}

// Items twice (S09). Sorted, an item's repetitions follow its first place;
// groups of another width have items of their own.
void PruefeItems(TPruefZustand& s, std::string_view z, bool achter) {
    if (achter) s.items_.clear();
    std::sort(s.items_.begin(), s.items_.end());
    for (std::size_t i = 0, j = 1; i < s.items_.size(); i = j++) {
        for (; j < s.items_.size() && s.items_[j].first == s.items_[i].first; ++j) {
            if (!s.Will(TRegel::S09)) continue;
            const std::size_t f = s.items_[j].second;
            TBefund b = s.NeuInEntitaet(TRegel::S09, 8 + 11 * f + 1);
            b.Feld = static_cast<std::int64_t>(f);
            b.Item.Setze(s.felder_[f].Nummer);
            b.Wert.Setze(z.substr(8 + 11 * f, 8));
            b.Soll = s.items_[i].second + 1;
            s.ziel_.Befund(b);
        }
    }
}

// An entity defined anew with other groups in the same logical file (S16).
void PruefeNeuDefiniert(TPruefZustand& s, std::string_view z) {
    if (!PruefZiffern(s.nummer_, 6)) return;
    std::uint32_t nummer = 0;
    for (const char c : s.nummer_) nummer = nummer * 10 + static_cast<std::uint32_t>(c - '0');
    const std::uint64_t hash =
        std::hash<std::string_view>{}(z.substr(std::min<std::size_t>(8, z.size())));
    const auto [it, neuDefiniert] = s.definiert_.try_emplace(nummer, hash, s.zeilen_);
    if (!neuDefiniert && it->second.first != hash && s.Will(TRegel::S16)) {
        TBefund b = s.NeuInEntitaet(TRegel::S16, 0);
        b.Soll = it->second.second;
        s.ziel_.Befund(b);
    }
}

}  // namespace

void PruefeDefinition(TPruefZustand& s, std::string_view zeile) {
    const std::string_view z = TrimText(zeile);
    ++s.entitaet_;
    s.befundEntitaet_ = s.entitaet_;
    s.nummer_.assign(CopyText(z, 3, 6));
    s.nummerZiffern_ = PruefZiffern(s.nummer_, 6);
    s.defZeile_ = s.zeilen_;
    s.defOffset_ = s.zeileOffset_;
    const TForm form = PruefeForm(s, z);

    s.felder_.clear();
    s.items_.clear();
    s.felderSteigend_ = true;
    // As the reader takes it apart.
    TDefinitionsGruppen gruppen(z);
    for (TAnzeigeObj neuesFeld; gruppen.Naechste(neuesFeld);) {
        const std::size_t q = gruppen.Anfang();
        TAnzeigeObj& feld = s.felder_.emplace_back(std::move(neuesFeld));
        if (feld.Laenge < 0) s.felderSteigend_ = false;
        const std::string_view gruppe = gruppen.Gruppe();
        if (gruppe.size() < 11) continue;  // S05 says so
        const bool folge =
            form.achter ||
            (form.luecke >= 0 && s.felder_.size() > static_cast<std::size_t>(form.luecke));
        PruefeGruppe(s, feld, gruppe, q, folge);
        s.items_.emplace_back(Gepackt(gruppe.substr(0, 8)), s.felder_.size() - 1);
    }
    s.next_ = gruppen.Next();
    s.FelderGelesen();
    PruefeItems(s, z, form.achter);
    PruefeNeuDefiniert(s, z);

    // The place of its value lines; line and offset are set per line.
    s.zeilenOrt_ = TBefund{};
    s.zeilenOrt_.Entitaet = s.entitaet_;
    s.zeilenOrt_.DefinitionOffset = static_cast<std::int64_t>(s.defOffset_);
    s.zeilenOrt_.Nummer.Setze(s.nummer_);
    s.itemTexte_.resize(s.felder_.size());
    for (std::size_t i = 0; i < s.felder_.size(); ++i) s.itemTexte_[i].Setze(s.felder_[i].Nummer);
    if (s.optionen_.erweiterung)
        s.optionen_.erweiterung->Definition(
            {z, s.nummer_, s.felder_, s.entitaet_, s.zeilen_, s.zeileOffset_}, s.ziel_);
}
