#include "Talvo_PruefWerte.h"

#include <algorithm>
#include <cstring>

#include "Talvo_Platzhalter.h"
#include "Talvo_PruefZustand.h"
#include "TextRoutines.h"

namespace {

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

// "|" in its fields, from the first one on: a field of "|" only (S30), or
// with other bytes (S31).
void PruefeStriche(TPruefZustand& s, std::string_view zeile, const TWertzeile& schnitt,
                   std::uint64_t soll) {
    const bool inZeichen = schnitt.InZeichen();
    // The first "|" as the fields count: in characters, if so.
    const std::uint64_t pipe = inZeichen && s.pipeSpalte_
                                   ? Utf8Zeichen(zeile.substr(0, s.pipeSpalte_ - 1)) + 1
                                   : s.pipeSpalte_;
    const std::uint64_t spalten = inZeichen ? soll : s.laenge_;
    if (pipe < 9 || pipe > soll) return;
    for (auto i = static_cast<std::size_t>(std::max<std::int64_t>(s.FeldBei(pipe), 0));
         i < s.felder_.size(); ++i) {
        const TAnzeigeObj& feld = s.felder_[i];
        if (feld.Position > static_cast<std::int64_t>(spalten)) break;
        const std::string_view wert = schnitt.Teil(feld.Position, feld.Laenge);
        if (wert.find('|') == std::string_view::npos) continue;
        // S30 only where "|" fills the field to its width, not padded.
        const bool leer = WertUnbekannt(wert) && wert.front() == '|' && wert.back() == '|' &&
                          static_cast<std::int64_t>(wert.size()) == feld.Laenge;
        const TRegel regel = leer ? TRegel::S30 : TRegel::S31;
        if (s.Will(regel)) {
            TBefund b = s.NeuInEntitaet(regel, static_cast<std::uint64_t>(feld.Position));
            MitFeld(s, b, static_cast<std::int64_t>(i));
            b.Wert.Setze(wert);
            b.Breite = inZeichen ? Utf8Zeichen(wert) : wert.size();
            if (inZeichen) SetzeZeichenSpalten(b, zeile, true);
            s.ziel_.Befund(b);
        }
    }
}

}  // namespace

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
