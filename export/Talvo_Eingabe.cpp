#include "Talvo_Eingabe.h"

#include <unistd.h>

#include "TFileLayer.h"
#include "Talvo_Modell.h"
#include "Talvo_Zwischendatei.h"

TLeseErgebnis LiesEingabe(const std::string& datei, const std::string& name, bool lf, bool ohneKopf,
                          TZwischenDatei& zwischen, TAdisModell& modell, TFileLayer& dateien,
                          TArbeit* arbeit) {
    std::string lesen = datei;
    if (datei == "-") {
        zwischen.Fuelle(STDIN_FILENO, name);
        lesen = zwischen.Name();
    } else if (dateien.KindOf(datei) == TFileLayer::Kind::Fifo) {
        const int fd = dateien.OpenPipe(datei);
        if (fd < 0) throw EExportFehler(name, -fd);
        try {
            zwischen.Fuelle(fd, name);
        } catch (...) {
            dateien.Close(fd);
            throw;
        }
        dateien.Close(fd);
        lesen = zwischen.Name();
    }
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
    if (ergebnis.lfOhneCr) return LfOhneCrText() + ": --lf liest sie";
    if (ergebnis.beginntOhneDh)
        return OhneKopfText(ergebnis.zeilenOhneKopf) + ": --ohne-kopf liest sie";
    return std::nullopt;
}
