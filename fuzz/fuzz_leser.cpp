// The reader on any bytes: the model loads them, and every value line is read
// back and numbered, as the grid does. The first byte chooses LF line ends.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EInOutError.h"
#include "TSpeicherDateien.h"
#include "Talvo_Modell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view inhalt(reinterpret_cast<const char*>(data), size);
    TSpeicherDateien dateien(inhalt);
    TLeseOptionen optionen;
    optionen.lfEndetZeile = size > 0 && (data[0] & 1) != 0;
    TAdisModell modell;
    try {
        (void)modell.Lies(TSpeicherDateien::kPfad, dateien, optionen);
    } catch (const EInOutError&) {
        return 0;
    }
    std::size_t summe = 0;
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        const TEntitaet& entitaet = modell.Entitaet(e);
        for (const TAnzeigeObj& feld : modell.Felder(entitaet)) summe += feld.Nummer.size();
        for (std::size_t i = 0; i < entitaet.Zeilen; ++i) {
            summe += modell.Zeile(entitaet, i).size();
            summe += static_cast<std::size_t>(modell.DateiZeile(entitaet, i));
        }
    }
    return summe == SIZE_MAX ? 1 : 0;
}
