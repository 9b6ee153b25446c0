// Loads an ADIS file the way the viewer does, without a window: every value
// line into its entity's value list. Prints counts, seconds and peak memory.
// Usage: load_adis FILE
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "Talvo_Modell.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_adis FILE\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    TAdisModell modell;
    try {
        modell.Lies(argv[1], PosixFileLayer());
    } catch (const EInOutError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::size_t fields = 0, lines = 0;
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        fields += modell.Entitaet(e).Felder;
        lines += modell.Entitaet(e).Zeilen;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("entities %zu fields %zu value lines %zu seconds %.3f peak_kib %ld\n",
                modell.Anzahl(), fields, lines, took.count(), usage.ru_maxrss);
    return 0;
}
