// Writes a data dictionary for the benchmarks, about 22,000 lines and 4 MB:
// entity and item names in German and English, item definitions, items of
// entities and a code set per fourth item, each block with a column of its own
// that the program does not read. Flags, memberships, limits and date formats
// come in the spellings real dictionaries use. Its header (990001) names its
// version, BENCH-1, as gen_adis FILE BYTES BENCH-1 writes in a data file.
// Usage: gen_lexikon FILE
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Spalten = std::vector<std::pair<const char*, int>>;  // item number, width

class TSchreiber {
  public:
    explicit TSchreiber(std::FILE* out) : out_(out) {}

    void Block(const std::string& entitaet, const Spalten& spalten) {
        if (!entitaet_.empty()) Zeile("ZN");
        entitaet_ = entitaet;
        spalten_ = spalten;
        std::string def = "DH" + entitaet;
        for (const auto& [item, breite] : spalten) {
            char gruppe[16];
            std::snprintf(gruppe, sizeof gruppe, "00%s%02d0", item, breite);
            def += gruppe;
        }
        Zeile(def);
    }
    void Werte(const std::vector<std::string>& werte) {
        std::string zeile = "VN" + entitaet_;
        for (std::size_t i = 0; i < werte.size(); ++i) {
            std::string wert = werte[i].substr(0, static_cast<std::size_t>(spalten_[i].second));
            wert.resize(static_cast<std::size_t>(spalten_[i].second), ' ');
            zeile += wert;
        }
        Zeile(zeile);
    }
    void Ende() { Zeile("ZN"); }

    unsigned long long bytes = 0, zeilen = 0;

  private:
    void Zeile(const std::string& zeile) {
        std::fwrite(zeile.data(), 1, zeile.size(), out_);
        std::fputs("\r\n", out_);
        bytes += zeile.size() + 2;
        ++zeilen;
    }
    std::FILE* out_;
    std::string entitaet_;
    Spalten spalten_;
};

std::mt19937 zufall(7);

// Words of varying length, with an umlaut now and then.
std::string Text(int woerter) {
    static const char* silben[] = {"kal",   "bu",    "ng",  "k\xe4l", "tier", "ge",
                                   "wicht", "da",    "tum", "nu",     "mmer", "her",
                                   "kunft", "m\xfc", "hle", "rind"};
    std::string text;
    for (int w = 0; w < woerter; ++w) {
        if (w) text += ' ';
        const int n = 1 + static_cast<int>(zufall() % 4);
        for (int s = 0; s < n; ++s) text += silben[zufall() % 16];
    }
    return text;
}

std::string Nummer(int n, bool nullen) {
    char text[16];
    std::snprintf(text, sizeof text, nullen ? "%08d" : "%d", n);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_lexikon FILE\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::setvbuf(out, nullptr, _IOFBF, 1 << 20);
    TSchreiber s(out);
    const char* sprachen[] = {"eng", "deu"};
    constexpr int kEntitaeten = 400, kItems = 3000, kZuordnungen = 4000;

    s.Block("990001", {{"900009", 10}});
    s.Werte({"BENCH-1"});

    s.Block("190008",
            {{"190003", 8}, {"190004", 40}, {"190005", 99}, {"190056", 3}, {"190099", 80}});
    for (int e = 0; e < kEntitaeten; ++e)
        for (const char* sprache : sprachen)
            s.Werte({Nummer(e + 1, e % 2), Text(3), Text(12), sprache, Text(10)});

    s.Block("190009",
            {{"190006", 8}, {"190004", 40}, {"190005", 99}, {"190056", 3}, {"190099", 80}});
    for (int i = 0; i < kItems; ++i)
        for (const char* sprache : sprachen)
            s.Werte({Nummer(800000 + i, i % 2), Text(3), Text(12), sprache, Text(10)});

    s.Block("190003", {{"190006", 8},
                       {"190010", 2},
                       {"190011", 2},
                       {"190012", 1},
                       {"190013", 14},
                       {"190015", 10},
                       {"190016", 10},
                       {"190017", 1},
                       {"190018", 6},
                       {"190099", 80}});
    static const char* formate[] = {"?", "kg",       "CCYYMMDD", "hhmmss", "?",
                                    "l", "TTMMJJJJ", "ccyymm",   "mm",     "jjjjmmddhhmm"};
    static const char* mitCodes[] = {"J", "j", "T", "Y", "1"};
    static const char* ohneCodes[] = {"N", "n", "F", "?", ""};
    for (int i = 0; i < kItems; ++i) {
        const bool codes = i % 4 == 0;
        const char* flagge = codes ? mitCodes[i / 4 % 5] : ohneCodes[i % 5];
        // "F" with a code set number of 0, as one supplier writes it.
        const std::string verzeichnis = codes ? std::to_string(i) : *flagge == 'F' ? "0" : "?";
        s.Werte({Nummer(800000 + i, i % 2), codes || i % 3 ? "AN" : "N", std::to_string(4 + i % 12),
                 std::to_string(i % 3), formate[i % 10], i % 2 ? "-999,99" : "0",
                 i % 2 ? "999,99" : "999999", flagge, verzeichnis, Text(10)});
    }

    s.Block("190004", {{"190003", 8}, {"190006", 8}, {"190019", 3}, {"190020", 3}});
    static const char* mitgliedschaften[] = {"MAN", "OPT", "M", "KEY", "O", "CON", "Opt", "K"};
    for (int z = 0; z < kZuordnungen; ++z)
        s.Werte({Nummer(z % kEntitaeten + 1, false), Nummer(800000 + z % kItems, true),
                 std::to_string(z / kEntitaeten + 1), mitgliedschaften[z % 8]});

    s.Block("190011",
            {{"190018", 6}, {"190021", 10}, {"190056", 3}, {"190057", 99}, {"190099", 80}});
    // Five or six codes a set, a set's rows together, as dictionaries list them.
    constexpr int kCodes = 4000, kSets = kItems / 4;
    for (int c = 0; c < kCodes; ++c)
        for (const char* sprache : sprachen)
            s.Werte({std::to_string(c * kSets / kCodes * 4), "C" + std::to_string(c), sprache,
                     Text(8), Text(10)});
    s.Ende();
    std::fclose(out);
    std::printf("%llu bytes, %llu lines\n", s.bytes, s.zeilen);
    return 0;
}
