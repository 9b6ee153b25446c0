/*
 * Judges the lexer's counts of LF, NUL, undefined bytes and line ends, line by line and once more
 * when the file is done. While the file may still be UTF-8, S23 findings are held in wartend_, and
 * the call at the file's end hands them on or drops them. That call must therefore follow the last
 * line's.
 */
#include "Talvo_PruefZeichen.h"

#include <string_view>

#include "TZeilenScanner.h"
#include "Talvo_PruefZustand.h"

namespace {

constexpr int kCr = TZeilenScanner::kCr, kLf = TZeilenScanner::kLf;
constexpr std::string_view kEndenNamen[] = {"CR LF", "CR", "LF", "CR CR LF"};

}  // namespace

void PruefeZeichenDerZeile(TPruefZustand& s, bool lfDatei) {
    // Of a shown value line they name the entity too.
    auto neu = [&](TRegel regel, std::uint64_t spalte) {
        TBefund b = s.Neu(regel, spalte);
        if (s.wertzeile_) {
            b.Entitaet = s.entitaet_;
            b.DefinitionOffset = static_cast<std::int64_t>(s.defOffset_);
            b.Nummer.Setze(s.nummer_);
        }
        return b;
    };
    if (lfDatei) {
        if (s.Will(TRegel::S21)) {
            TBefund b;
            b.Regel = TRegel::S21;
            b.Zeichen = 'D';
            b.Ist = s.lf_;
            s.ziel_.Befund(b);
        }
    } else if (s.lf_ && s.Will(TRegel::S21)) {
        TBefund b = neu(TRegel::S21, s.lfSpalte_);
        b.Ist = s.lf_;
        s.ziel_.Befund(b);
    }
    if (s.nul_ && s.Will(TRegel::S22)) {
        TBefund b = neu(TRegel::S22, s.nulSpalte_);
        b.Ist = s.nul_;
        s.ziel_.Befund(b);
    }
    // Will is not asked here: it would count a refused S23 at once, though the bytes may yet prove
    // to be parts of UTF-8 characters.
    if (s.undef_) {
        TBefund b = neu(TRegel::S23, s.undefSpalte_);
        b.Ist = s.undef_;
        b.Zeichen = s.undefByte_;
        if (s.optionen_.zeichensatz && *s.optionen_.zeichensatz != TZeichensatz::Cp1252)
            b.Erwartet.Setze(ZeichensatzName(*s.optionen_.zeichensatz));
        if (s.optionen_.zeichensatz || s.zeichensatz_.KeinUtf8()) {
            s.Melde(b);
        } else if (s.wartend_.size() < s.optionen_.maxWartend) {
            s.wartend_.push_back(b);
        } else {
            // Counts lines, not bytes; the sum reaches the sink at the end, without places.
            ++s.wartendMehr_;
        }
    }
}

void PruefeZeichenAmEnde(TPruefZustand& s, std::uint64_t groesse) {
    s.befundEntitaet_ = -1;
    // A Ctrl-Z as the last byte gives no finding. In a file of 100 bytes with it at offset 89, Ist
    // is 100 - 89 - 1 = 10.
    if (s.ende_ && groesse > s.strgZ_ + 1 && s.Will(TRegel::S19)) {
        TBefund b;
        b.Regel = TRegel::S19;
        b.Ist = groesse - s.strgZ_ - 1;
        if (s.strgZInZeile_) {
            b.Zeile = s.letzteZeile_;
            b.Offset = s.letzterOffset_;
            b.Spalte = s.strgZ_ - s.letzterOffset_ + 1;
        } else {
            b.Zeile = s.zeilen_ + 1;
            b.Offset = s.strgZ_;
            b.Spalte = 1;
        }
        s.ziel_.Befund(b);
    }
    const std::uint64_t enden = s.enden_[0] + s.enden_[1] + s.enden_[2] + s.enden_[3];
    // ersteArt_ counts from 1, with 0 for no line end yet, while abweichendArt_ counts from 0.
    // With 7 CR LF, the first kind, and 2 LF, 7 < 9 gives Ist 2 and Zeichen '1'. CR LF alone
    // (erste 0) gives no finding.
    const int erste = s.ersteArt_ - 1;
    if (erste >= 0 && s.enden_[erste] < enden) {
        if (s.Will(TRegel::S20)) {
            TBefund b;
            b.Regel = TRegel::S20;
            b.Zeile = s.abweichendZeile_;
            b.Offset = s.abweichendOffset_;
            b.Zeichen = static_cast<char>('1' + erste);
            b.Wert.Setze(kEndenNamen[static_cast<int>(s.abweichendArt_)]);
            b.Ist = enden - s.enden_[erste];
            s.ziel_.Befund(b);
        }
    } else if (erste > 0 && s.Will(TRegel::S20)) {
        TBefund b;
        b.Regel = TRegel::S20;
        b.Zeile = 1;
        b.Offset = s.ersteZeileOffset_;
        b.Zeichen = erste == kCr ? 'C' : erste == kLf ? 'L' : 'W';
        b.Ist = enden;
        s.ziel_.Befund(b);
    }
    // Lines read after the set was settled reported their S23 at once, so the held ones can reach
    // the sink after those of later lines.
    if (s.Satz() == TZeichensatz::Cp1252) {
        for (const TBefund& b : s.wartend_) s.Melde(b);
        if (s.wartendMehr_) s.ziel_.Zaehle(TRegel::S23, s.wartendMehr_);
    }
    s.wartend_.clear();
    // Said once: which lines were cut by characters, not where each is.
    if (s.zeichenZeilen_ && s.Satz() == TZeichensatz::Utf8 && s.Will(TRegel::S32)) {
        TBefund b;
        b.Regel = TRegel::S32;
        b.Ist = s.zeichenZeilen_;
        b.Soll = s.ersteZeichenZeile_;
        s.ziel_.Befund(b);
    }
}
