// Loads an ADIS file as the viewer does, then times, in the same run, the
// statistics of every field of its largest entity; prints both times, their
// ratio and the peak memory. With a data dictionary as second argument, its
// names, dates and codes apply.
// Usage: statistik_adis FILE [DICTIONARY]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_Sicht.h"
#include "Talvo_Statistik.h"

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
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: statistik_adis FILE [DICTIONARY]\n");
        return 2;
    }
    std::shared_ptr<const TLexikon> lexikon;
    TAdisModell modell;
    double laden = 0, ladenCpu = 0;
    try {
        if (argc == 3) lexikon = std::make_shared<TLexikon>(argv[2], PosixFileLayer());
        const auto start = Uhr::now();
        const double cpu = Rechenzeit();
        modell.Lies(argv[1], PosixFileLayer());
        laden = Sekunden(start);
        ladenCpu = Rechenzeit() - cpu;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::size_t groesste = 0;
    for (std::size_t e = 1; e < modell.Anzahl(); ++e)
        if (modell.Entitaet(e).Zeilen > modell.Entitaet(groesste).Zeilen) groesste = e;
    const TEntitaet& ent = modell.Entitaet(groesste);
    TEntitaetsSicht sicht(modell, modell.Leser());
    sicht.SetLexikon(lexikon);
    sicht.Zeige(groesste);
    const long nachLaden = SpitzeKib();

    const auto start = Uhr::now();
    const double cpu = Rechenzeit();
    const TEntitaetsStatistik st = BerechneStatistik(sicht);
    const double statistik = Sekunden(start);
    const double statistikCpu = Rechenzeit() - cpu;
    std::uint64_t genau = 0;
    for (const TFeldStatistik& f : st.Felder) genau += f.HaeufigkeitGenau && f.LageGenau ? 1 : 0;
    std::printf("load s                    %.3f\n", laden);
    std::printf("largest entity            %s, %zu lines, %zu fields\n", ent.Nummer.c_str(),
                ent.Zeilen, ent.Felder);
    std::printf("statistics s              %.3f\n", statistik);
    std::printf("ratio statistics / load   %.2f\n", statistik / laden);
    std::printf("processor s, load         %.3f\n", ladenCpu);
    std::printf("processor s, statistics   %.3f\n", statistikCpu);
    std::printf("ratio processor time      %.2f\n", statistikCpu / ladenCpu);
    std::printf("fields exact              %llu of %zu\n", static_cast<unsigned long long>(genau),
                st.Felder.size());
    std::printf("peak RSS after load KiB   %ld\n", nachLaden);
    std::printf("peak RSS KiB              %ld\n", SpitzeKib());
    return st.Lesefehler || st.Abgebrochen ? 1 : 0;
}
