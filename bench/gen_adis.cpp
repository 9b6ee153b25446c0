// Writes a large ADIS file for the benchmarks: three entities, CR LF, value
// lines of 100 to 200 bytes, until the file reaches the size asked for; with a
// version, a header (990001) in front that names it as its dictionary's.
// Usage: gen_adis FILE [bytes] [version]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct Entity {
    std::string number;
    std::vector<int> lengths;
    double share;  // of all value lines
};

std::string Definition(const Entity& e) {
    std::string line = "DH" + e.number;
    for (std::size_t i = 0; i < e.lengths.size(); ++i) {
        char group[16];
        std::snprintf(group, sizeof group, "00%06zu%02d%d", 800100 + i, e.lengths[i],
                      static_cast<int>(i % 3));
        line += group;
    }
    return line + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_adis FILE [bytes] [version]\n");
        return 2;
    }
    const unsigned long long target =
        argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1000000000ULL;
    // Field widths add up to value lines of 100, 112 and 200 bytes.
    const std::vector<Entity> entities = {
        {"000011", {15, 8, 30, 12, 5, 6, 8, 8}, 0.55},
        {"000021", {15, 8, 4, 4, 4, 4, 5, 5, 5, 5, 20, 15}, 0.40},
        {"000031", {15, 8, 40, 40, 40, 20, 15, 14}, 0.05},
    };
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::setvbuf(out, nullptr, _IOFBF, 1 << 22);
    std::mt19937_64 random(42);
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xc4\xd6\xdc\xdf 0123456789";
    unsigned long long written = 0, lines = 0;
    if (argc > 3) {
        std::string version = argv[3];
        version.resize(10, ' ');
        const std::string header = "DH99000100900009100\r\nVN990001" + version + "\r\nZN\r\n";
        std::fputs(header.c_str(), out);
        written += header.size();
    }
    for (const Entity& e : entities) {
        const std::string def = Definition(e);
        std::fputs(def.c_str(), out);
        written += def.size();
        int width = 0;
        for (int l : e.lengths) width += l;
        const auto budget = static_cast<unsigned long long>(e.share * static_cast<double>(target));
        const unsigned long long stop = written + budget;
        std::string line;
        while (written < stop && written < target) {
            line.assign("VN" + e.number);
            for (int i = 0; i < width; ++i) line += letters[random() % 35];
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
