// Loads an ADIS file as the viewer does, then times, in the same run, a search
// without a hit over the largest entity (all columns), a filter over it and
// going to lines; prints each against the load time, and the peak memory.
// Usage: suche_adis FILE
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "Talvo_Modell.h"
#include "Talvo_Sicht.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenLeser.h"

namespace {

using Uhr = std::chrono::steady_clock;

double Sekunden(Uhr::time_point seit) {
    return std::chrono::duration<double>(Uhr::now() - seit).count();
}

long SpitzeKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long JetztKib() {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind("VmRSS:", 0) == 0) return std::stol(zeile.substr(6));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: suche_adis FILE\n");
        return 2;
    }
    auto start = Uhr::now();
    TAdisModell modell;
    try {
        modell.Lies(argv[1], PosixFileLayer());
    } catch (const EInOutError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const double laden = Sekunden(start);
    std::size_t groesste = 0;
    for (std::size_t e = 1; e < modell.Anzahl(); ++e)
        if (modell.Entitaet(e).Zeilen > modell.Entitaet(groesste).Zeilen) groesste = e;
    const TEntitaet& ent = modell.Entitaet(groesste);
    TEntitaetsSicht sicht(modell, modell.Leser());
    sicht.Zeige(groesste);
    std::printf("load s                    %.3f\n", laden);
    std::printf("largest entity            %s, %zu lines, %zu fields\n", ent.Nummer.c_str(),
                ent.Zeilen, ent.Felder);
    std::printf("peak RSS after load KiB   %ld\n", SpitzeKib());

    const long vorSuche = SpitzeKib();
    for (const bool grossKlein : {false, true}) {
        start = Uhr::now();
        // "#" is no character the sample files hold: no hit.
        const TSuchErgebnis r =
            Suche(sicht, TSuchMuster("qu#x", grossKlein, false), -1, 0, 0, true);
        const double s = Sekunden(start);
        std::printf("search %-18s s %.3f  ratio to load %.2f  %s\n",
                    grossKlein ? "(case)" : "(ignoring case)", s, s / laden,
                    r.gefunden ? "HIT?" : "no hit");
    }
    std::printf("peak RSS after search KiB %ld (before %ld)\n", SpitzeKib(), vorSuche);

    const long vorFilter = JetztKib();
    start = Uhr::now();
    TFilterErgebnis f = Filtere(sicht, {{0, TSuchMuster("a", false, false)}});
    const double filterS = Sekunden(start);
    const long nachFilter = JetztKib();
    std::printf("filter s                  %.3f  ratio to load %.2f  %zu of %zu lines kept\n",
                filterS, filterS / laden, f.zeilen.size(), ent.Zeilen);
    std::printf("RSS before/after filter   %ld / %ld KiB: +%ld KiB for %zu KiB of lines kept\n",
                vorFilter, nachFilter, nachFilter - vorFilter, f.zeilen.size() * 4 / 1024);
    std::printf("peak RSS after filter KiB %ld\n", SpitzeKib());

    // Going to a line: the value line's file line, and back by binary search,
    // through a reader of its own as the view does.
    const auto zaehler = modell.NeuerLeser();
    std::mt19937_64 zufall(7);
    double schlimmste = 0, summe = 0;
    const int versuche = 200;
    for (int i = 0; i < versuche; ++i) {
        const std::size_t zeile = zufall() % ent.Zeilen;
        start = Uhr::now();
        const std::uint64_t nr = modell.DateiZeile(*zaehler, ent, zeile);
        const TDateiZeilenOrt ort = FindeDateiZeile(modell, *zaehler, ent, ent.Zeilen, nr);
        const double s = Sekunden(start);
        if (ort.art != TDateiZeilenOrt::Art::Wertzeile || ort.zeile != zeile) {
            std::fprintf(stderr, "go to line %zu went wrong\n", zeile);
            return 1;
        }
        schlimmste = std::max(schlimmste, s);
        summe += s;
    }
    std::printf("go to file line ms        mean %.2f  worst %.2f  (%d lines)\n",
                summe / versuche * 1000, schlimmste * 1000, versuche);
    return 0;
}
