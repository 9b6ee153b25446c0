// Loads an ADIS file as the viewer does, then times, in the same run, sorting
// its largest entity by a numeric field (rising and falling), a search without
// a hit through the whole file and going to lines of the file in any entity;
// prints each against the load time, and the peak memory.
// Usage: sortieren_adis FILE
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "Talvo_Feldwert.h"
#include "Talvo_Modell.h"
#include "Talvo_Sicht.h"
#include "Talvo_Sortierung.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenLeser.h"

namespace {

using Uhr = std::chrono::steady_clock;

double Sekunden(Uhr::time_point seit) {
    return std::chrono::duration<double>(Uhr::now() - seit).count();
}

// Processor time of this process so far, user and system.
double Rechenzeit() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long SpitzeKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sortieren_adis FILE\n");
        return 2;
    }
    auto start = Uhr::now();
    double cpu = Rechenzeit();
    TAdisModell modell;
    try {
        modell.Lies(argv[1], PosixFileLayer());
    } catch (const EInOutError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const double laden = Sekunden(start);
    const double ladenCpu = Rechenzeit() - cpu;
    std::size_t groesste = 0;
    for (std::size_t e = 1; e < modell.Anzahl(); ++e)
        if (modell.Entitaet(e).Zeilen > modell.Entitaet(groesste).Zeilen) groesste = e;
    const TEntitaet& ent = modell.Entitaet(groesste);
    TEntitaetsSicht sicht(modell, modell.Leser());
    sicht.Zeige(groesste);
    std::printf("load s                    %.3f  processor s %.3f\n", laden, ladenCpu);
    std::printf("largest entity            %s, %zu lines, %zu fields\n", ent.Nummer.c_str(),
                ent.Zeilen, ent.Felder);
    std::printf("peak RSS after load KiB   %ld\n", SpitzeKib());

    // The field to sort by: the first with decimals whose first lines hold
    // numbers (now and then "?" or "|"), a quantity rather than a flag.
    std::size_t feld = SIZE_MAX;
    for (std::size_t f = 0; f < sicht.Felder().size() && feld == SIZE_MAX; ++f) {
        const TFeldwertRegel regel(sicht.Felder()[f], nullptr);
        std::size_t zahlen = 0;
        for (std::size_t r = 0; r < std::min<std::size_t>(100, sicht.Zeilen()); ++r)
            if (regel.Lies(sicht.Roh(r, f)).Art == TFeldwertArt::Zahl) ++zahlen;
        if (zahlen * 10 >= std::min<std::size_t>(100, sicht.Zeilen()) * 9 &&
            sicht.Felder()[f].Nachkomma > 0)
            feld = f;
    }
    if (feld == SIZE_MAX) {
        std::fprintf(stderr, "no numeric field in the largest entity\n");
        return 1;
    }
    std::printf("sort field                %s (length %d, %d decimals)\n",
                sicht.Felder()[feld].Nummer.c_str(), sicht.Felder()[feld].Laenge,
                sicht.Felder()[feld].Nachkomma);
    for (const bool absteigend : {false, true}) {
        TSortierung wie;
        wie.aktiv = true;
        wie.feld = feld;
        wie.absteigend = absteigend;
        start = Uhr::now();
        cpu = Rechenzeit();
        const TSortErgebnis e = Sortiere(sicht, wie);
        const double s = Sekunden(start);
        const double sCpu = Rechenzeit() - cpu;
        std::printf("sort %-20s s %.3f  ratio to load %.2f  processor %.2f  %zu lines\n",
                    absteigend ? "(falling)" : "(rising)", s, s / laden, sCpu / ladenCpu,
                    e.ordnung.size());
    }
    std::printf("peak RSS after sort KiB   %ld\n", SpitzeKib());

    start = Uhr::now();
    // "#" is no character the sample files hold: no hit, every entity read.
    const TDateiSuchErgebnis r = SucheInDatei(sicht, TSuchMuster("qu#x", false, false), 0, 0, true);
    const double suche = Sekunden(start);
    std::printf("search whole file s       %.3f  ratio to load %.2f  %s\n", suche, suche / laden,
                r.treffer.gefunden ? "HIT?" : "no hit");

    const auto zaehler = modell.NeuerLeser();
    std::mt19937_64 zufall(7);
    double schlimmste = 0, summe = 0;
    const int versuche = 200;
    for (int i = 0; i < versuche; ++i) {
        const std::size_t e = zufall() % modell.Anzahl();
        if (modell.Zeilen(e) == 0) continue;
        const std::size_t zeile = zufall() % modell.Zeilen(e);
        const std::uint64_t nr = modell.DateiZeile(*zaehler, modell.Entitaet(e), zeile);
        start = Uhr::now();
        const TDateiZeilenFund fund = FindeDateiZeileInDatei(modell, *zaehler, nr);
        const double s = Sekunden(start);
        if (fund.entitaet != e || fund.ort.zeile != zeile) {
            std::fprintf(stderr, "go to file line %llu went wrong\n",
                         static_cast<unsigned long long>(nr));
            return 1;
        }
        schlimmste = std::max(schlimmste, s);
        summe += s;
    }
    std::printf("go to file line ms        mean %.2f  worst %.2f  (any entity)\n",
                summe / versuche * 1000, schlimmste * 1000);
    return 0;
}
