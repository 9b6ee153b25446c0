#include "Talvo_Eingabe.h"

#include "TFileLayer.h"
#include "Talvo_Kommando.h"
#include "Talvo_Modell.h"
#include "Talvo_Zwischendatei.h"
#include "Uebersetzt.h"

TLeseErgebnis LiesEingabe(const std::string& datei, const std::string& name, bool lf, bool ohneKopf,
                          TZwischenDatei& zwischen, TAdisModell& modell, TFileLayer& dateien,
                          TArbeit* arbeit) {
    const std::string lesen = LesbarerPfad(datei, name, zwischen, dateien);
    // Devices, folders and sockets the reader refuses before it opens them.
    TLeseOptionen optionen;
    optionen.lfEndetZeile = lf;
    optionen.ohneKopf = ohneKopf;
    optionen.stoppBeiLfOhneCr = true;
    optionen.arbeit = arbeit;
    TLeseErgebnis ergebnis = modell.Lies(lesen, dateien, optionen);
    // A file that grows while it is written out makes the output incomplete.
    modell.SetWachsenIstAenderung(true);
    return ergebnis;
}

std::optional<std::string> NichtWieGemeint(const TLeseErgebnis& ergebnis) {
    if (ergebnis.lfOhneCr) return LfOhneCrText() + Uebersetzt("Export", ": --lf liest sie");
    if (ergebnis.beginntOhneDh)
        return OhneKopfText(ergebnis.zeilenOhneKopf) +
               Uebersetzt("Export", ": --ohne-kopf liest sie");
    return std::nullopt;
}
