#include "Talvo_PruefWerte.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "Talvo_Platzhalter.h"
#include "Talvo_PruefZustand.h"
#include "TextRoutines.h"

namespace {

thread_local std::uint64_t strichSchritte = 0;

// Past a value line's definition, after blanks: the start of another line
// whose line end was lost ("ZN", or "RN" and an entity number); empty for none.
std::string_view Angehaengt(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size() && static_cast<unsigned char>(rest[i]) <= 0x20) ++i;
    rest.remove_prefix(i);
    if (rest.size() < 2 || !IstPruefZeilenart(rest[0]) || !IstPruefStatus(rest[1])) return {};
    if (rest[0] == 'Z' || rest[0] == 'E') return NurLeer(rest.substr(2)) ? rest.substr(0, 2) : "";
    return PruefZiffern(rest.substr(2, 6), 6) ? rest.substr(0, 8) : "";
}

void MitFeld(const TPruefZustand& s, TBefund& b, std::int64_t feld) {
    if (feld < 0) return;
    b.Feld = feld;
    b.Item = s.itemTexte_[static_cast<std::size_t>(feld)];
}

// The entity number it names (S04, S13) and its status (S25, S26).
void PruefeNummer(TPruefZustand& s, std::string_view zeile, char status) {
    const std::string_view nummer = zeile.substr(std::min<std::size_t>(zeile.size(), 2), 6);
    // Most lines name the definition's own number, which was looked at.
    const bool eigene = s.nummerZiffern_ && nummer.size() == 6 &&
                        std::memcmp(nummer.data(), s.nummer_.data(), 6) == 0;
    if (!eigene && !PruefZiffern(nummer, 6)) {
        if (s.Will(TRegel::S04)) {
            TBefund b = s.NeuInEntitaet(TRegel::S04, 3);
            b.Wert.Setze(nummer);
            b.Breite = 6;
            s.ziel_.Befund(b);
        }
    } else if (!eigene && s.nummerZiffern_ && s.Will(TRegel::S13)) {
        TBefund b = s.NeuInEntitaet(TRegel::S13, 3);
        b.Wert.Setze(nummer);
        b.Breite = 6;
        b.Soll = s.defZeile_;
        s.ziel_.Befund(b);
    }
    if (status == 'D' && s.Will(TRegel::S25)) s.ziel_.Befund(s.NeuInEntitaet(TRegel::S25, 2));
    if (status == 'F' && s.Will(TRegel::S26)) s.ziel_.Befund(s.NeuInEntitaet(TRegel::S26, 2));
}

// Its length in bytes against the definition's soll: too short (S14), more
// than blanks past it (S15).
void PruefeLaenge(TPruefZustand& s, std::string_view zeile, std::uint64_t soll) {
    if (s.laenge_ < soll) {
        if (s.Will(TRegel::S14)) {
            TBefund b = s.NeuInEntitaet(TRegel::S14, s.laenge_ + 1);
            const std::int64_t feld = s.FeldBei(s.laenge_ + 1);
            MitFeld(s, b, feld);
            if (feld >= 0) {
                const auto von = s.felder_[static_cast<std::size_t>(feld)].Position;
                b.Wert.Setze(CopyText(zeile, von, static_cast<std::int64_t>(s.laenge_) - von + 1));
            }
            b.Ist = s.laenge_;
            b.Soll = soll;
            b.Breite = soll - s.laenge_;
            if (s.ursache_) b.Zeichen = 'U';
            s.ziel_.Befund(b);
        }
    } else if (s.laenge_ > soll) {
        // Blanks past the definition hold nothing, as on a definition line.
        const std::string_view rest = zeile.substr(std::min<std::size_t>(soll, zeile.size()));
        if ((s.rechtsVoll_ || !NurLeer(rest)) && s.Will(TRegel::S15)) {
            TBefund b = s.NeuInEntitaet(TRegel::S15, soll + 1);
            b.Wert.Setze(CopyText(zeile, static_cast<std::int64_t>(soll) + 1, 40));
            b.Breite = s.laenge_ - soll;
            b.Ist = s.laenge_;
            b.Soll = soll;
            // The kept bytes reach 48 past the definition wherever the line is cut.
            const std::string_view zweite = Angehaengt(rest.substr(0, 40));
            if (s.ursache_) {
                b.Zeichen = 'U';
            } else if (!zweite.empty()) {
                b.Zeichen = 'G';
                b.Wert.Setze(zweite);
                b.Spalte = soll + 1 + static_cast<std::uint64_t>(zweite.data() - rest.data());
                b.Breite = s.laenge_ - b.Spalte + 1;
            }
            s.ziel_.Befund(b);
        }
    }
}

// The bytes of n columns from column von (from 1) as TWertzeile::Teil cuts
// them; in characters by where each starts.
std::string_view StrichTeil(const TPruefZustand& s, std::string_view zeile, bool inZeichen,
                            std::int64_t von, std::int64_t n) {
    if (!inZeichen) return CopyText(zeile, von, n);
    auto byteVon = [&](std::int64_t spalte) {
        const auto i = static_cast<std::size_t>(spalte - 1);
        return i < s.zeichenAnfang_.size() ? s.zeichenAnfang_[i] : zeile.size();
    };
    const std::size_t a = byteVon(von);
    return zeile.substr(a, byteVon(von + n) - a);
}

// Findings of a rule the sink keeps no more of, all left at once.
void StricheZaehlen(TPruefZustand& s, TRegel regel) {
    std::uint64_t n = 0;
    for (TPruefZustand::TStrichTreffer& t : s.strichTreffer_)
        if (t.regel == regel) {
            n += t.bis - t.von;
            t.von = t.bis;
        }
    if (!n) return;
    s.ziel_.Zaehle(regel, n);
    if (s.befundEntitaet_ >= 0 && RegelInfo(regel).Stufe == TStufe::Fehler)
        s.ziel_.FehlerBei(s.befundEntitaet_, n);
}

// "|" in its fields, from the first one on: a field of "|" only (S30), or
// with other bytes (S31). Fields of equal columns are looked at once, and
// only those a "|" falls in, so that a definition whose lengths step back
// costs no more a line than the line's length.
void PruefeStriche(TPruefZustand& s, std::string_view zeile, const TWertzeile& schnitt,
                   std::uint64_t soll) {
    const bool inZeichen = schnitt.InZeichen();
    // The first "|" as the fields count: in characters, if so.
    const std::uint64_t pipe = inZeichen && s.pipeSpalte_
                                   ? Utf8Zeichen(zeile.substr(0, s.pipeSpalte_ - 1)) + 1
                                   : s.pipeSpalte_;
    const auto spalten = static_cast<std::int64_t>(inZeichen ? soll : s.laenge_);
    if (pipe < 9 || pipe > soll || s.stumm_) return;
    // The fields from the one holding that "|" until one starts past the
    // line; those before end before it.
    const auto erstes = static_cast<std::size_t>(std::max<std::int64_t>(s.FeldBei(pipe), 0));
    const auto bis = static_cast<std::size_t>(
        std::upper_bound(s.anfangBis_.begin(), s.anfangBis_.end(), spalten) - s.anfangBis_.begin());

    s.striche_.clear();
    if (inZeichen) {
        s.zeichenAnfang_.clear();
        for (std::size_t j = 0; j < zeile.size(); ++j) {
            if (j == 0 || (static_cast<unsigned char>(zeile[j]) & 0xC0) != 0x80)
                s.zeichenAnfang_.push_back(j);
            if (zeile[j] == '|')
                s.striche_.push_back(static_cast<std::int64_t>(s.zeichenAnfang_.size()));
        }
    } else {
        for (std::size_t j = zeile.find('|'); j != std::string_view::npos;
             j = zeile.find('|', j + 1))
            s.striche_.push_back(static_cast<std::int64_t>(j) + 1);
    }

    // The groups a "|" falls in: per start the longest first, until one
    // holds none.
    s.strichTreffer_.clear();
    std::size_t p = 0;  // the first "|" not before the group's start
    for (std::size_t g = 0; g < s.strichGruppen_.size();) {
        const TPruefZustand::TStrichGruppe& gruppe = s.strichGruppen_[g];
        if (gruppe.anfang > spalten) break;
        ++strichSchritte;
        while (p < s.striche_.size() && s.striche_[p] < gruppe.anfang) ++p;
        if (p == s.striche_.size()) break;
        if (s.striche_[p] >= gruppe.anfang + gruppe.laenge) {
            g = gruppe.naechsteSpalte;
            continue;
        }
        const auto anfang = s.strichFelder_.begin();
        const auto von = std::lower_bound(anfang + static_cast<std::ptrdiff_t>(gruppe.von),
                                          anfang + static_cast<std::ptrdiff_t>(gruppe.bis), erstes);
        const auto ende =
            std::lower_bound(von, anfang + static_cast<std::ptrdiff_t>(gruppe.bis), bis);
        if (von != ende) {
            const std::string_view wert =
                StrichTeil(s, zeile, inZeichen, gruppe.anfang, gruppe.laenge);
            // S30 only where "|" fills the field to its width, not padded.
            const bool leer = WertUnbekannt(wert) && wert.front() == '|' && wert.back() == '|' &&
                              static_cast<std::int64_t>(wert.size()) == gruppe.laenge;
            s.strichTreffer_.push_back({leer ? TRegel::S30 : TRegel::S31, wert,
                                        static_cast<std::size_t>(von - anfang),
                                        static_cast<std::size_t>(ende - anfang)});
        }
        ++g;
    }
    if (s.strichTreffer_.empty()) return;

    // The findings in the fields' order, as read one by one.
    for (const TRegel regel : {TRegel::S30, TRegel::S31})
        if (!s.ziel_.Nimmt(regel)) StricheZaehlen(s, regel);
    auto& folge = s.strichFolge_;  // the next field of each group, the first on top
    auto fuelle = [&] {
        folge.clear();
        for (std::size_t t = 0; t < s.strichTreffer_.size(); ++t)
            if (s.strichTreffer_[t].von < s.strichTreffer_[t].bis)
                folge.emplace_back(s.strichFelder_[s.strichTreffer_[t].von], t);
        std::make_heap(folge.begin(), folge.end(), std::greater<>());
    };
    fuelle();
    while (!folge.empty()) {
        std::pop_heap(folge.begin(), folge.end(), std::greater<>());
        const auto [i, t] = folge.back();
        folge.pop_back();
        TPruefZustand::TStrichTreffer& treffer = s.strichTreffer_[t];
        ++treffer.von;
        if (!s.Will(treffer.regel)) {
            StricheZaehlen(s, treffer.regel);
            fuelle();
            continue;
        }
        const TAnzeigeObj& feld = s.felder_[i];
        TBefund b = s.NeuInEntitaet(treffer.regel, static_cast<std::uint64_t>(feld.Position));
        MitFeld(s, b, static_cast<std::int64_t>(i));
        b.Wert.Setze(treffer.wert);
        b.Breite = inZeichen ? Utf8Zeichen(treffer.wert) : treffer.wert.size();
        if (inZeichen) SetzeZeichenSpalten(b, zeile, true);
        s.ziel_.Befund(b);
        if (treffer.von < treffer.bis) {
            folge.emplace_back(s.strichFelder_[treffer.von], t);
            std::push_heap(folge.begin(), folge.end(), std::greater<>());
        }
    }
}

}  // namespace

std::uint64_t StrichSchritte() { return strichSchritte; }

void PruefeWertzeile(TPruefZustand& s, std::string_view zeile) {
    const char status = zeile.size() > 1 ? zeile[1] : 0;
    PruefeNummer(s, zeile, status);

    const auto soll = static_cast<std::uint64_t>(std::max<std::int64_t>(s.next_ - 1, 8));
    // The line's cut, by the one rule (TWertzeile): in a file that is UTF-8
    // so far, a line longer in bytes than its definition but exactly as long
    // in characters is counted in characters. It is kept whole for that
    // (see TPruefZustand::grenze_), and is neither too long nor broken by its
    // characters.
    const bool inZeichen =
        s.laenge_ == zeile.size() &&
        InZeichenGezaehlt(zeile, s.next_,
                          s.BisherUtf8() ? TZeichensatz::Utf8 : TZeichensatz::Cp1252);
    const TWertzeile schnitt(zeile, inZeichen);
    if (inZeichen && s.zeichenZeilen_++ == 0) s.ersteZeichenZeile_ = s.zeilen_;
    if (!inZeichen) PruefeLaenge(s, zeile, soll);

    s.zeilenOrt_.Zeile = s.zeilen_;
    s.zeilenOrt_.Offset = s.zeileOffset_;
    if (s.optionen_.erweiterung && s.optionen_.erweiterung->BrauchtWerte())
        s.optionen_.erweiterung->Wertzeile(
            {zeile, s.felder_, s.itemTexte_, status, s.zeilenOrt_, s.Satz(), schnitt}, s.ziel_);
    PruefeStriche(s, zeile, schnitt, soll);
}
