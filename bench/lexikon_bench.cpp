// Times loading a data dictionary with TLexikon against the plain reader with a
// sink that keeps nothing, on the same file, alternating, and prints the ratio
// of the medians (goal: at most 3). Then formats ten million values into one
// reused string and prints ns per value and the allocations made meanwhile
// (goal: none).
// Usage: lexikon_bench FILE [runs]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "Talvo_Aufbereitung.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"

namespace {
std::size_t allokationen = 0;
}

// Every allocation of the program is counted.
void* operator new(std::size_t size) {
    ++allokationen;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class TNichts final : public TLeserZiel {
  public:
    void Entitaet(std::string_view) override {}
    void Feld(const TAnzeigeObj&) override {}
    void Wertzeile(std::string_view, std::uint64_t, std::uint64_t) override {}
};

using Uhr = std::chrono::steady_clock;

double Sekunden(Uhr::time_point start) {
    return std::chrono::duration<double>(Uhr::now() - start).count();
}

// The time this thread ran, in and out of the kernel: on a busy machine it
// varies less than the time on the clock.
double Rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

double Minimum(const std::vector<double>& werte) {
    return *std::min_element(werte.begin(), werte.end());
}

struct TProbe {
    std::string roh;
    TAnzeigeObj feld;
    const TLexItem* item;
};

// A mix of what a grid shows: numbers with and without a definition, inside
// and outside their limits, dates, times, date-times, codes with a meaning,
// unknown codes, text, no value and values unknown to the sender.
std::vector<TProbe> Proben(const TLexikon& lex) {
    const TLexItem* zahl = nullptr;
    const TLexItem* datum = nullptr;
    const TLexItem* zeit = nullptr;
    const TLexItem* datumZeit = nullptr;
    const TLexItem* code = nullptr;
    for (int i = 800000; i < 800100; ++i) {
        const TLexItem* item = lex.Item(std::to_string(i));
        if (!item) continue;
        if (!zahl && item->Typ == "N" && item->Zeitformat.Leer() && !item->HatCodes &&
            item->MaximumWert == 999.99)
            zahl = item;
        if (!datum && item->Format == "TTMMJJJJ") datum = item;
        if (!zeit && item->Format == "hhmmss") zeit = item;
        if (!datumZeit && item->Format == "jjjjmmddhhmm") datumZeit = item;
        if (!code && item->Codes && !item->Codes->empty()) code = item;
    }
    if (!zahl || !datum || !zeit || !datumZeit || !code) {
        std::fprintf(stderr, "the dictionary lacks the items for the formatting run\n");
        std::exit(1);
    }
    const std::string einCode(code->Codes->begin()->first);
    auto feld = [](int laenge, int nachkomma) {
        TAnzeigeObj f;
        f.Laenge = laenge;
        f.Nachkomma = nachkomma;
        return f;
    };
    return {
        {"0000032500", feld(10, 2), zahl},
        {"-0012", feld(5, 1), zahl},
        {"00325", feld(5, 2), nullptr},
        {"05112013", feld(8, 0), datum},
        {"202246", feld(6, 0), zeit},
        {einCode + "   ", feld(10, 0), code},
        {"XX", feld(2, 0), code},
        {"Muster Hans         ", feld(20, 0), nullptr},
        {"??????", feld(6, 0), zahl},
        {"12A45", feld(5, 0), zahl},
        {"05A12013", feld(8, 0), datum},
        {"          ", feld(10, 0), nullptr},
        {"201311052022", feld(12, 0), datumZeit},
        {"0000100000", feld(10, 2), zahl},
        {"||||||||||", feld(10, 2), zahl},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: lexikon_bench FILE [runs]\n");
        return 2;
    }
    const std::string pfad = argv[1];
    const int laeufe = argc > 2 ? std::atoi(argv[2]) : 21;
    TFileLayer& dateien = PosixFileLayer();
    try {
        TNichts nichts;
        LiesAdis(pfad, nichts, dateien);  // into the page cache
        std::vector<double> leser, lexikon, leserCpu, lexikonCpu;
        std::size_t allokationenLaden = 0;
        for (int l = 0; l < laeufe; ++l) {
            auto start = Uhr::now();
            double cpu = Rechenzeit();
            LiesAdis(pfad, nichts, dateien);
            leserCpu.push_back(Rechenzeit() - cpu);
            leser.push_back(Sekunden(start));
            const std::size_t vorher = allokationen;
            start = Uhr::now();
            cpu = Rechenzeit();
            const TLexikon lex(pfad, dateien);
            lexikonCpu.push_back(Rechenzeit() - cpu);
            lexikon.push_back(Sekunden(start));
            allokationenLaden = allokationen - vorher;
        }
        // The fastest run shows the work itself, the median what a busy
        // machine makes of it.
        const double a = Median(leser), b = Median(lexikon);
        const double ac = Median(leserCpu), bc = Median(lexikonCpu);
        const double am = Minimum(leser), bm = Minimum(lexikon);
        const double acm = Minimum(leserCpu), bcm = Minimum(lexikonCpu);
        std::printf("ms over %d runs          wall median  cpu median  wall min  cpu min\n",
                    laeufe);
        std::printf("plain reader            %11.3f %11.3f %9.3f %8.3f\n", a * 1e3, ac * 1e3,
                    am * 1e3, acm * 1e3);
        std::printf("TLexikon                %11.3f %11.3f %9.3f %8.3f\n", b * 1e3, bc * 1e3,
                    bm * 1e3, bcm * 1e3);
        std::printf("ratio TLexikon / reader %11.2f %11.2f %9.2f %8.2f\n", b / a, bc / ac, bm / am,
                    bcm / acm);
        std::printf("allocations per load:   %zu\n", allokationenLaden);

        const TLexikon lex(pfad, dateien);
        std::printf("entities %zu items %zu\n", lex.AnzahlEntitaeten(), lex.AnzahlItems());
        const std::vector<TProbe> proben = Proben(lex);
        constexpr std::size_t kWerte = 10'000'000;
        const TAufbereitungsForm formen[] = {TAufbereitungsForm::Anzeige, TAufbereitungsForm::Json};
        for (const TAufbereitungsForm form : formen) {
            std::string text;
            std::size_t summe = 0;
            for (const TProbe& p : proben)  // warm: text has grown to its largest
                summe += Aufbereiten(p.roh, p.feld, p.item, form, text).Fehler.size();
            const std::size_t vorher = allokationen;
            const auto start = Uhr::now();
            for (std::size_t i = 0; i < kWerte; ++i) {
                const TProbe& p = proben[i % proben.size()];
                summe += Aufbereiten(p.roh, p.feld, p.item, form, text).Fehler.size() + text.size();
            }
            const double s = Sekunden(start);
            const std::size_t neu = allokationen - vorher;
            std::printf("format %-7s ns/value: %.1f, allocations: %zu (checksum %zu)\n",
                        form == TAufbereitungsForm::Json ? "JSON" : "shown",
                        s * 1e9 / static_cast<double>(kWerte), neu, summe);
            if (neu != 0) return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
