#include "Talvo_PruefZustand.h"

#include <algorithm>

void TSpaltenZiel::Befund(const TBefund& befund) {
    if (!utf8 || befund.ZeichenSpalte || !befund.Spalte || befund.Zeile != zeileNr || !zeileNr) {
        ziel_.Befund(befund);
        return;
    }
    TBefund b = befund;
    SetzeZeichenSpalten(b, zeile, false);
    ziel_.Befund(b);
}

TPruefZustand::TPruefZustand(TBefundZiel& ziel, const TPruefOptionen& optionen)
    : spalten_(ziel),
      ziel_(spalten_),
      optionen_(optionen),
      scanner_(optionen.lfEndetZeile),
      block_(optionen.ohneKopf) {
    kopie_.reserve(256);
    // The sets leave bytes undefined only among 0x80-0x9F, where the scan
    // stops anyway.
    const TZeichensatz satz = optionen_.zeichensatz.value_or(TZeichensatz::Cp1252);
    if (EinByte(satz))
        for (int b = 0x80; b < 0xA0; ++b)
            undefiniert_[b] = !Belegt(static_cast<unsigned char>(b), satz);
}

bool TPruefZustand::Will(TRegel regel) {
    if (stumm_) return false;
    if (ziel_.Nimmt(regel)) return true;
    ZaehleEinen(ziel_, regel, befundEntitaet_);
    return false;
}

TBefund TPruefZustand::Neu(TRegel regel, std::uint64_t spalte) const {
    TBefund b;
    b.Regel = regel;
    b.Zeile = zeilen_;
    b.Spalte = spalte;
    b.Offset = zeileOffset_;
    return b;
}

TBefund TPruefZustand::NeuInEntitaet(TRegel regel, std::uint64_t spalte) const {
    TBefund b = Neu(regel, spalte);
    b.Entitaet = entitaet_;
    b.DefinitionOffset = static_cast<std::int64_t>(defOffset_);
    b.Nummer.Setze(nummer_);
    return b;
}

std::int64_t TPruefZustand::FeldBei(std::uint64_t spalte) const {
    const auto s = static_cast<std::int64_t>(spalte);
    if (felderSteigend_) {
        const auto it =
            std::upper_bound(felder_.begin(), felder_.end(), s,
                             [](std::int64_t x, const TAnzeigeObj& f) { return x < f.Position; });
        if (it == felder_.begin()) return -1;
        const auto i = it - felder_.begin() - 1;
        return s < felder_[i].Position + felder_[i].Laenge ? i : -1;
    }
    for (std::size_t i = 0; i < felder_.size(); ++i)
        if (s >= felder_[i].Position && s < felder_[i].Position + felder_[i].Laenge)
            return static_cast<std::int64_t>(i);
    return -1;
}
