// Writes an ADIS file of about 1 GB (or the bytes given) whose value lines
// hold values as real deliveries do: animal numbers, dates (CCYYMMDD),
// names, yields with decimals and signs, codes, and now and then "?" and "|";
// for the benchmarks of sorting and statistics, which need values to order.
// Usage: gen_werte FILE [bytes]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Definition reads decimals at every index of lengths, so both need the same number of entries.
// share is counted in bytes of the target size, not in lines.
struct Entity {
    std::string number;
    std::vector<int> lengths;
    std::vector<int> decimals;
    double share;
};

// Each field adds 11 characters: 00, an item number counted up from 800100, two digits of width
// and one of decimals. The first field of 000011 gives 00800100150; a width above 99 would shift
// the columns.
std::string Definition(const Entity& e) {
    std::string line = "DH" + e.number;
    for (std::size_t i = 0; i < e.lengths.size(); ++i) {
        char group[16];
        std::snprintf(group, sizeof group, "00%06zu%02d%d", 800100 + i, e.lengths[i],
                      e.decimals[i]);
        line += group;
    }
    return line + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_werte FILE [bytes]\n");
        return 2;
    }
    const unsigned long long target =
        argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1000000000ULL;
    // number, date, name, yield (2 decimals), code, weight (1 decimal), count, date
    const std::vector<Entity> entities = {
        {"000011", {15, 8, 30, 12, 5, 6, 8, 8}, {0, 0, 0, 2, 0, 1, 0, 0}, 0.55},
        {"000021",
         {15, 8, 4, 4, 4, 4, 5, 5, 5, 5, 20, 15},
         {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0},
         0.40},
        {"000031", {15, 8, 40, 40, 40, 20, 15, 14}, {0, 0, 0, 0, 0, 0, 0, 0}, 0.05},
    };
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::setvbuf(out, nullptr, _IOFBF, 1 << 22);
    std::mt19937_64 random(42);
    // 31 characters of one byte each; the remainder by 31 below must change with this string.
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xc4\xd6\xdc\xdf ";
    const char* codes[] = {"ET", "KB", "NS", "1", "2", "10"};
    unsigned long long written = 0, lines = 0;
    // The version is padded with a blank to the 10 characters its DH line declares.
    const std::string header = "DH99000100900009100\r\nVN990001ADIS-2009 \r\nZN\r\n";
    std::fputs(header.c_str(), out);
    written += header.size();
    char feld[64];
    for (const Entity& e : entities) {
        const std::string def = Definition(e);
        std::fputs(def.c_str(), out);
        written += def.size();
        const auto budget = static_cast<unsigned long long>(e.share * static_cast<double>(target));
        // Counted from behind the DH line, so definitions don't eat into an entity's share. The
        // check comes before a line is written, so the last one may run past the limit.
        const unsigned long long stop = written + budget;
        std::string line;
        while (written < stop && written < target) {
            line.assign("VN" + e.number);
            for (std::size_t i = 0; i < e.lengths.size(); ++i) {
                const int l = e.lengths[i];
                // One draw decides between "?", "|" and a value, and also supplies dates, codes
                // and numbers; text draws anew for each character.
                const unsigned long long z = random();
                if (z % 97 == 0) {
                    line.append(static_cast<std::size_t>(l), '?');
                    continue;
                }
                if (z % 89 == 0) {
                    line.append(static_cast<std::size_t>(l), '|');
                    continue;
                }
                if (i == 1 || (l == 8 && i == 7)) {
                    // Year, month and day are taken from z like digits, 420 being 35 * 12, so they
                    // vary independently: z = 1000 gives 20100503. Days stop at 28 to be valid in
                    // every month.
                    std::snprintf(
                        feld, sizeof feld, "%04d%02d%02d", 1990 + static_cast<int>(z % 35),
                        1 + static_cast<int>(z / 35 % 12), 1 + static_cast<int>(z / 420 % 28));
                    line.append(feld, 8);
                } else if (i == 2 || l >= 20) {
                    for (int k = 0; k < l; ++k) line += letters[random() % 31];
                } else if (i == 4 && l == 5) {
                    std::snprintf(feld, sizeof feld, "%-5s", codes[z % 6]);
                    line.append(feld, 5);
                } else {
                    // Signed, zero-padded or blank-padded numbers.
                    long long v = static_cast<long long>(z % 100000000ULL);
                    if (z % 13 == 0) v = -v;
                    // The width includes the minus sign: -1234567 in 12 characters is
                    // "-00001234567" or blank-padded. No decimal point is written.
                    std::snprintf(feld, sizeof feld, z % 3 == 0 ? "%*lld" : "%0*lld", l, v);
                    std::string s(feld);
                    // Up to eight digits and a sign can exceed a narrow field. Keeping the last l
                    // characters holds the line's width: -12345678 in 4 characters becomes 5678,
                    // without its sign.
                    line.append(s.size() > static_cast<std::size_t>(l) ? s.substr(s.size() - l)
                                                                       : s);
                }
            }
            line += "\r\n";
            std::fwrite(line.data(), 1, line.size(), out);
            written += line.size();
            ++lines;
        }
        std::fputs("ZN\r\n", out);
        written += 4;
    }
    std::fclose(out);
    std::printf("%llu bytes, %llu value lines\n", written, lines);
    return 0;
}
