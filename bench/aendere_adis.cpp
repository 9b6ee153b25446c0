// Writes a copy of an ADIS file with every Nth value line changed in one
// character of its second field, for the comparison's benchmark: a newer
// delivery with 1% of its rows changed (N = 100).
// Usage: aendere_adis ALT NEU [N]
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: aendere_adis ALT NEU [N]\n");
        return 2;
    }
    const unsigned long long jede = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 100;
    std::FILE* in = std::fopen(argv[1], "rb");
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!in || !out) {
        std::perror(in ? argv[2] : argv[1]);
        return 1;
    }
    std::setvbuf(in, nullptr, _IOFBF, 1 << 22);
    std::setvbuf(out, nullptr, _IOFBF, 1 << 22);
    char* zeile = nullptr;
    std::size_t platz = 0;
    ssize_t n;
    unsigned long long werte = 0;
    // The generator's first field is 15 characters: column 26 is in the second.
    constexpr std::size_t kStelle = 8 + 15 + 2;
    while ((n = getline(&zeile, &platz, in)) > 0) {
        if (zeile[0] == 'V' && ++werte % jede == 0 && static_cast<std::size_t>(n) > kStelle + 2)
            zeile[kStelle] = zeile[kStelle] == 'A' ? 'B' : 'A';
        std::fwrite(zeile, 1, static_cast<std::size_t>(n), out);
    }
    std::free(zeile);
    std::fclose(in);
    return std::fclose(out) == 0 ? 0 : 1;
}
