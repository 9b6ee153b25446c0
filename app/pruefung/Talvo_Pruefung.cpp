/*
 * Drives a check from the first byte to the result: pieces go to the lexer through Weiter, and
 * Ende runs the rules that need the whole file. An extension hears either Ende or, from the
 * destructor, Abgebrochen, so it and the sink must outlive the TPruefung.
 */
#include "Talvo_Pruefung.h"

#include <algorithm>
#include <memory>

#include "TArbeit.h"
#include "TFileSource.h"
#include "Talvo_PruefLexer.h"
#include "Talvo_PruefZeichen.h"
#include "Talvo_PruefZeilen.h"
#include "Talvo_PruefZustand.h"

TPruefung::TPruefung(TBefundZiel& ziel, const TPruefOptionen& optionen)
    : zustand_(std::make_unique<TPruefZustand>(ziel, optionen)) {}

TPruefung::~TPruefung() {
    if (!zustand_->beendet_ && zustand_->optionen_.erweiterung)
        zustand_->optionen_.erweiterung->Abgebrochen(zustand_->ziel_);
}

bool TPruefung::Weiter(std::string_view bytes) { return LiesWeiter(*zustand_, bytes); }

void TPruefErweiterung::Wertzeile(const TPruefZeile& zeile, TBefundZiel& ziel) {
    // Stops at the first field the line does not reach, as WertVon requires Hat.
    for (std::size_t i = 0; i < zeile.Felder.size() && zeile.Hat(i); ++i)
        Wert(zeile.WertVon(i), ziel);
}

TPruefErgebnis TPruefung::Ende(std::uint64_t groesse) {
    TPruefZustand& s = *zustand_;
    LiesEnde(s);
    // PruefeOffenenBlock counts for the last entity; PruefeZeichenAmEnde then resets this to -1,
    // which PruefeKopfAmEnde relies on for its findings of the whole file.
    s.befundEntitaet_ = s.entitaet_;
    PruefeOffenenBlock(s);
    PruefeZeichenAmEnde(s, groesse);
    PruefeKopfAmEnde(s);
    s.beendet_ = true;
    if (s.optionen_.erweiterung) s.optionen_.erweiterung->Ende(s.ziel_);
    return {false, s.Satz(), s.zeilen_, static_cast<std::uint64_t>(s.entitaet_ + 1), s.offset_};
}

TPruefErgebnis PruefeAdis(TFileSource& quelle, TBefundZiel& ziel, const TPruefOptionen& optionen) {
    constexpr std::size_t kBlock = 1 << 18;
    const auto puffer = std::make_unique_for_overwrite<char[]>(kBlock);
    TPruefung pruefung(ziel, optionen);
    const std::uint64_t groesse = quelle.Identity().size;
    std::uint64_t gelesen = 0;
    for (;;) {
        const std::size_t n = quelle.Read(puffer.get(), kBlock);
        if (n == 0) break;
        gelesen += n;
        const bool weiter = pruefung.Weiter(std::string_view(puffer.get(), n));
        // Returning without Ende lets pruefung's destructor tell the extension of the stop.
        if (optionen.arbeit && !optionen.arbeit->Weiter(gelesen, groesse)) {
            TPruefErgebnis ergebnis;
            ergebnis.abgebrochen = true;
            ergebnis.bytes = gelesen;
            return ergebnis;
        }
        if (!weiter) break;
    }
    // After a Ctrl-Z the rest stays unread, so gelesen can fall short of the size S19 needs;
    // gelesen counts where more was read than the size said.
    return pruefung.Ende(std::max(groesse, gelesen));
}

TPruefErgebnis PruefeAdis(const std::string& pfad, TFileLayer& dateien, TBefundZiel& ziel,
                          const TPruefOptionen& optionen) {
    TFileSource quelle(pfad, dateien);
    return PruefeAdis(quelle, ziel, optionen);
}
