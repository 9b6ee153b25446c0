// Every key's hash of one entity of one side, to find the keys that stand
// twice: in buckets by the hash's first byte, seven bytes each, in pieces, so
// that growing never holds a bucket twice, and each bucket looked through on
// its own at the end, small enough to stay in the cache. The reader of the
// side gathers and looks through them, on its own thread.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Seven bytes of a hash are its first seven in memory.
static_assert(std::endian::native == std::endian::little);

class TSchluesselSammlung {
  public:
    void Lege(std::uint64_t hash) {
        TEimer& eimer = eimer_[hash >> 56];
        if (eimer.frei == eimer.ende) Wachse(eimer);
        // Seven bytes a hash: its first byte is the bucket's. Written as
        // eight, the next hash's bytes or the piece's spare byte take the last.
        std::memcpy(eimer.frei, &hash, 8);
        eimer.frei += kBytes;
    }

    // The hashes that stand more than once, rising; the collection is empty after.
    [[nodiscard]] std::vector<std::uint64_t> Doppelte() {
        std::vector<std::uint64_t> aus, tabelle;
        for (std::size_t b = 0; b < eimer_.size(); ++b) {
            TEimer& eimer = eimer_[b];
            // A set of the bucket's hashes, twice its size: one look each,
            // in a table small enough for the cache, rather than a sort.
            std::size_t anzahl = 0;
            for (std::size_t i = 0; i < eimer.stuecke.size(); ++i)
                anzahl +=
                    i + 1 < eimer.stuecke.size()
                        ? eimer.groessen[i]
                        : static_cast<std::size_t>(eimer.frei - eimer.stuecke[i].get()) / kBytes;
            std::size_t groesse = 16;
            while (groesse < 2 * anzahl) groesse *= 2;
            tabelle.assign(groesse, 0);
            const std::size_t maske = groesse - 1;
            std::size_t nullen = 0;  // 0 marks a free place: its hash is counted apart
            for (std::size_t i = 0; i < eimer.stuecke.size(); ++i) {
                const unsigned char* a = eimer.stuecke[i].get();
                const unsigned char* e =
                    i + 1 < eimer.stuecke.size() ? a + eimer.groessen[i] * kBytes : eimer.frei;
                for (; a < e; a += kBytes) {
                    std::uint64_t h = 0;
                    std::memcpy(&h, a, kBytes);
                    h |= std::uint64_t{b} << 56;
                    if (h == 0) {
                        if (++nullen == 2) aus.push_back(0);
                        continue;
                    }
                    std::size_t k = static_cast<std::size_t>(h) & maske;
                    while (tabelle[k] != 0 && tabelle[k] != h) k = (k + 1) & maske;
                    if (tabelle[k] == h)
                        aus.push_back(h);
                    else
                        tabelle[k] = h;
                }
                eimer.stuecke[i].reset();
            }
            eimer = {};
        }
        std::sort(aus.begin(), aus.end());
        aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
        return aus;
    }

  private:
    static constexpr std::size_t kStueck = 2048, kBytes = 7;
    // A bucket: its pieces, and the free room of the last one where the next
    // hash goes, kept apart so that laying one down touches one place.
    struct TEimer {
        unsigned char* frei = nullptr;
        unsigned char* ende = nullptr;
        std::vector<std::unique_ptr<unsigned char[]>> stuecke;
        std::vector<std::size_t> groessen;  // hashes each piece holds
    };

    // Pieces grow up to 14 KiB: a small entity keeps little room free.
    static void Wachse(TEimer& eimer) {
        const std::size_t n =
            eimer.groessen.empty() ? 16 : std::min(2 * eimer.groessen.back(), kStueck);
        eimer.stuecke.push_back(std::make_unique_for_overwrite<unsigned char[]>(n * kBytes + 1));
        eimer.groessen.push_back(n);
        eimer.frei = eimer.stuecke.back().get();
        eimer.ende = eimer.frei + n * kBytes;
    }

    std::array<TEimer, 256> eimer_;
};
