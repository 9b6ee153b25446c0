#include "Talvo_PruefZeilen.h"

#include <string>

#include "Talvo_PruefDefinition.h"
#include "Talvo_PruefWerte.h"
#include "Talvo_PruefZustand.h"

namespace {

// The line's kind (S01) and status (S02, S03); false for a line the reader
// passes over.
bool PruefeArt(TPruefZustand& s, std::string_view zeile) {
    const char art = zeile[0];
    if (!IstPruefZeilenart(art)) {
        if (s.Will(TRegel::S01)) {
            TBefund b = s.Neu(TRegel::S01, 1);
            b.Zeichen = art;
            b.Wert.Setze(zeile.substr(0, 8));
            s.ziel_.Befund(b);
        }
        return false;  // the reader passes over it; a line starting with "Z" it is not
    }
    const char status = s.laenge_ >= 2 ? zeile[1] : 0;
    if (art == 'V' && s.block_.InBlock()) s.befundEntitaet_ = s.entitaet_;
    if (!IstPruefStatus(status)) {
        if (s.Will(TRegel::S02)) {
            TBefund b = s.Neu(TRegel::S02, 2);
            b.Zeichen = status;
            if (art == 'V' && s.block_.InBlock()) {  // the viewer shows it: its row is known
                b.Entitaet = s.entitaet_;
                b.DefinitionOffset = static_cast<std::int64_t>(s.defOffset_);
                b.Nummer.Setze(s.nummer_);
            }
            s.ziel_.Befund(b);
        }
    } else if ((art == 'Z' || art == 'E') && status != 'N' && s.Will(TRegel::S03)) {
        TBefund b = s.Neu(TRegel::S03, 2);
        b.Zeichen = art;
        b.Wert.Setze(zeile.substr(1, 1));
        s.ziel_.Befund(b);
    }
    return true;
}

// A comment line: said once for the file at its end (S27), as a comment is
// the writer's note, no fault.
void ZaehleKommentar(TPruefZustand& s) {
    if (++s.kommentare_ == 1) {
        s.kommentarZeile_ = s.zeilen_;
        s.kommentarOffset_ = s.zeileOffset_;
    }
    // The first few numbers, while they fit the finding whole.
    if (s.kommentare_ == s.kommentarGenannt_ + 1 && s.kommentarGenannt_ < kKommentarZeilen) {
        const std::string nummer = (s.kommentare_ > 1 ? ", " : "") + std::to_string(s.zeilen_);
        if (s.kommentarZeilen_.size() + nummer.size() <= sizeof(TKurzText<24>::Daten)) {
            s.kommentarZeilen_ += nummer;
            ++s.kommentarGenannt_;
        }
    }
}

}  // namespace

void PruefeZeile(TPruefZustand& s, std::string_view zeile) {
    if (!PruefeArt(s, zeile)) return;
    const char art = zeile[0];
    const char status = s.laenge_ >= 2 ? zeile[1] : 0;

    // Outside a block every line but "DH" is passed over; a line is told
    // where it stands.
    auto draussen = [&](TRegel regel) {
        if (!s.Will(regel)) return;
        TBefund b = s.Neu(regel);
        b.Ist = static_cast<std::uint64_t>(s.draussen_);
        b.Soll = s.draussenZeile_;
        b.Zeichen = art;
        b.Wert.Setze(zeile.substr(0, 8));
        if (zeile.size() >= 8) b.Nummer.Setze(zeile.substr(2, 6));
        if (art == 'V') b.DefinitionOffset = s.draussenDefinition_;
        s.ziel_.Befund(b);
    };

    const bool dn = art == 'D' && status == 'N';
    const bool imBlock = s.block_.InBlock();  // before this line
    const TBlockStand::TRolle rolle = s.block_.Zeile(art, status);
    if (rolle == TBlockStand::TRolle::Schluss) {
        if (imBlock) {
            s.draussenDefinition_ = static_cast<std::int64_t>(s.defOffset_);
        } else {
            draussen(TRegel::S18);
        }
        s.draussen_ = TPruefZustand::TDraussen::NachZ;
        s.draussenZeile_ = s.zeilen_;
    } else if (rolle == TBlockStand::TRolle::Definition) {
        PruefeDefinition(s, zeile);
    } else if (art == 'D') {
        if (imBlock) {
            if (s.Will(TRegel::S29)) {
                TBefund b = s.Neu(TRegel::S29, 2);
                b.Zeichen = status;
                s.ziel_.Befund(b);
            }
        } else {
            draussen(TRegel::S18);
            if (dn) {
                s.draussen_ = TPruefZustand::TDraussen::NachDn;
                s.draussenZeile_ = s.zeilen_;
                s.draussenDefinition_ = static_cast<std::int64_t>(s.zeileOffset_);
            }
        }
    } else if (art == 'V') {
        if (rolle == TBlockStand::TRolle::Wertzeile) {
            s.wertzeile_ = true;
            PruefeWertzeile(s, zeile);
        } else {
            draussen(s.draussen_ == TPruefZustand::TDraussen::VorDefinition ? TRegel::S10
                     : s.draussen_ == TPruefZustand::TDraussen::NachZ       ? TRegel::S11
                                                                            : TRegel::S12);
        }
    } else if (art == 'C') {
        ZaehleKommentar(s);
    } else if (art == 'E') {
        // "EN" ends a logical file: the next may define its entities anew.
        s.definiert_.clear();
    } else {
        if (s.Will(TRegel::S28)) {
            TBefund b = s.Neu(TRegel::S28);
            b.Zeichen = art;
            s.ziel_.Befund(b);
        }
    }
}

void PruefeOffenenBlock(TPruefZustand& s) {
    // The block a line of LF-ended lines opened is none the sender meant.
    if (s.block_.InBlock() && !(s.lfDatei_ && s.defZeile_ == s.lfZeile_) && s.Will(TRegel::S17)) {
        TBefund b;
        b.Regel = TRegel::S17;
        b.Zeile = s.letzteZeile_;
        b.Offset = s.letzterOffset_;
        b.Entitaet = s.entitaet_;
        b.DefinitionOffset = static_cast<std::int64_t>(s.defOffset_);
        b.Nummer.Setze(s.nummer_);
        b.Soll = s.defZeile_;
        s.ziel_.Befund(b);
    }
}

void PruefeKopfAmEnde(TPruefZustand& s) {
    if (s.kommentare_ && s.Will(TRegel::S27)) {
        TBefund b;
        b.Regel = TRegel::S27;
        b.Zeile = s.kommentarZeile_;
        b.Offset = s.kommentarOffset_;
        b.Ist = s.kommentare_;
        b.Erwartet.Setze(s.kommentarZeilen_);
        s.ziel_.Befund(b);
    }
    if (s.block_.BeginntOhneDh() && s.Will(TRegel::S24)) {
        // Written without the header line "DH": how much --ohne-kopf would read.
        TBefund b;
        b.Regel = TRegel::S24;
        b.Zeichen = 'N';
        b.Ist = s.block_.ZeilenOhneKopf();
        s.ziel_.Befund(b);
    } else if (s.entitaet_ < 0 && !s.lfDatei_ && s.Will(TRegel::S24)) {
        TBefund b;
        b.Regel = TRegel::S24;
        s.ziel_.Befund(b);
    }
}
