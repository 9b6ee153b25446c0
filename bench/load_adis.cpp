// Loads an ADIS file the way the viewer does, without a window: every value
// line into its entity's value list. Prints counts, seconds and peak memory.
// Usage: load_adis FILE
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "Talvo_Leser.h"
#include "Talvo_Werte.h"

namespace {

class TSpeicher final : public TLeserZiel {
  public:
    void Datei(const std::shared_ptr<const TFileSource>& d) override { datei = d; }
    void Entitaet(std::string_view) override {
        entities.push_back(std::make_unique<TWerteListe>(datei));
    }
    void Feld(const TAnzeigeObj&) override { ++fields; }
    void FelderEnde(std::int64_t next) override { entities.back()->SetNext(next); }
    void Wertzeile(std::string_view, std::uint64_t offset) override {
        entities.back()->Add(offset);
    }

    std::shared_ptr<const TFileSource> datei;
    std::vector<std::unique_ptr<TWerteListe>> entities;
    long fields = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_adis FILE\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    TSpeicher speicher;
    try {
        LiesAdis(argv[1], speicher, PosixFileLayer());
    } catch (const EInOutError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::size_t lines = 0;
    for (const auto& e : speicher.entities) lines += e->Count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("entities %zu fields %ld value lines %zu seconds %.3f peak_kib %ld\n",
                speicher.entities.size(), speicher.fields, lines, took.count(), usage.ru_maxrss);
    return 0;
}
