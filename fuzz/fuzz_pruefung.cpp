// The check on any bytes, held against the reader: it must find the same
// findings wherever the input is cut into pieces, and count the lines and
// entities the reader reads and the viewer shows. A difference aborts. The
// first byte chooses LF line ends (bit 0), reading without "DH" (bit 1) and
// the size of the pieces (the rest); the file is what follows it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "EInOutError.h"
#include "TFileSource.h"
#include "TSpeicherDateien.h"
#include "TTextFile.h"
#include "Talvo_Befund.h"
#include "Talvo_Leser.h"
#include "Talvo_Pruefung.h"

namespace {

using TKurz = std::tuple<TRegel, std::uint64_t, std::uint64_t>;

struct TLauf {
    std::vector<TKurz> befunde;
    TPruefErgebnis ergebnis;
};

TLauf Pruefe(std::string_view bytes, std::size_t stueck, const TPruefOptionen& optionen) {
    TBefundSammlung sammlung;
    TPruefung pruefung(sammlung, optionen);
    for (std::size_t i = 0; i < bytes.size(); i += stueck)
        if (!pruefung.Weiter(bytes.substr(i, stueck))) break;
    TLauf lauf;
    lauf.ergebnis = pruefung.Ende(bytes.size());
    for (const TBefund& b : sammlung.Befunde())
        lauf.befunde.emplace_back(b.Regel, b.Zeile, b.Spalte);
    return lauf;
}

struct TZaehler final : TLeserZiel {
    void Entitaet(std::string_view) override { ++entitaeten; }
    void Feld(const TAnzeigeObj&) override {}
    void Wertzeile(std::string_view, std::uint64_t, std::uint64_t) override {}
    std::uint64_t entitaeten = 0;
};

[[noreturn]] void Abweichung(const char* was, std::uint64_t pruefung, std::uint64_t leser) {
    std::fprintf(stderr, "%s: die Prüfung %llu, der Leser %llu\n", was,
                 static_cast<unsigned long long>(pruefung), static_cast<unsigned long long>(leser));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view inhalt(reinterpret_cast<const char*>(data) + 1, size - 1);
    TPruefOptionen optionen;
    optionen.lfEndetZeile = (data[0] & 1) != 0;
    optionen.ohneKopf = (data[0] & 2) != 0;
    const std::size_t stueck = 1 + (data[0] >> 2);

    const TLauf ganz = Pruefe(inhalt, inhalt.size() + 1, optionen);
    const TLauf geteilt = Pruefe(inhalt, stueck, optionen);
    if (geteilt.befunde != ganz.befunde) {
        std::fprintf(stderr, "in Stücken von %zu: %zu Befunde, am Stück %zu\n", stueck,
                     geteilt.befunde.size(), ganz.befunde.size());
        std::abort();
    }

    TSpeicherDateien dateien(inhalt);
    TLeseOptionen leseOptionen;
    leseOptionen.lfEndetZeile = optionen.lfEndetZeile;
    leseOptionen.ohneKopf = optionen.ohneKopf;
    TZaehler zaehler;
    std::uint64_t zeilen = 0;
    try {
        (void)LiesAdis(TSpeicherDateien::kPfad, zaehler, dateien, leseOptionen);
        TFileSource quelle(TSpeicherDateien::kPfad, dateien);
        TTextFile text(quelle, optionen.lfEndetZeile);
        for (std::string_view zeile; text.ReadLine(zeile);) ++zeilen;
    } catch (const EInOutError&) {
        return 0;  // nothing in memory fails to read; should it, the check has nothing to match
    }
    if (ganz.ergebnis.entitaeten != zaehler.entitaeten)
        Abweichung("Entitäten", ganz.ergebnis.entitaeten, zaehler.entitaeten);
    if (ganz.ergebnis.zeilen != zeilen) Abweichung("Zeilen", ganz.ergebnis.zeilen, zeilen);
    return 0;
}
