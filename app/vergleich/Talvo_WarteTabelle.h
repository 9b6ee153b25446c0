// The rows of one side that wait for their partner, by the hash they are
// matched by: one flat table with open addressing, as a node per row would
// cost an allocation each time. Rows of one hash come out in the order they
// went in, so that the k-th row of a hash on one side meets the k-th on the
// other, whichever side is read ahead. A filter of bits tells at the cost of
// one bit whether a hash can be waiting at all: most rows of two deliveries
// in the same order never wait.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Talvo_VergleichsSeite.h"

class TWarteTabelle {
  public:
    [[nodiscard]] std::size_t Anzahl() const { return anzahl_; }

    void Lege(std::uint64_t hash, const TVergleichsZeile& zeile) {
        if ((anzahl_ + geloescht_ + 1) * 2 > plaetze_.size()) Wachse();
        Setze(hash, zeile);
    }

    // A row of that hash may wait; false: none does.
    [[nodiscard]] bool Vielleicht(std::uint64_t hash) const {
        if (anzahl_ == 0) return false;
        const std::size_t b = FilterBit(hash);
        return (filter_[b >> 6] >> (b & 63)) & 1U;
    }

    // Takes the row of that hash out that went in first; false where none waits.
    [[nodiscard]] bool Nimm(std::uint64_t hash, TVergleichsZeile& zeile) {
        if (!Vielleicht(hash)) return false;
        for (std::size_t i = Start(hash);; i = (i + 1) & maske_) {
            TPlatz& p = plaetze_[i];
            if (p.zeile.Zeile == kLeer) return false;
            if (p.zeile.Zeile != kGeloescht && p.hash == hash) {
                zeile = p.zeile;
                p.zeile.Zeile = kGeloescht;
                --anzahl_;
                ++geloescht_;
                return true;
            }
        }
    }

    // Every waiting row, in the order the rows of one hash went in.
    template <class F>
    void JedeZeile(F f) const {
        // From a free place on, no run of places wraps past the table's end
        // unseen: rows of one hash come in the order they were laid.
        const std::size_t n = plaetze_.size();
        std::size_t frei = 0;
        while (frei < n && plaetze_[frei].zeile.Zeile != kLeer) ++frei;
        for (std::size_t k = 0; k < n; ++k) {
            const TPlatz& p = plaetze_[(frei + k) & maske_];
            if (p.zeile.Zeile != kLeer && p.zeile.Zeile != kGeloescht) f(p.hash, p.zeile);
        }
    }

  private:
    // Line numbers start at 1: 0 marks a free place, the largest one a taken-out row.
    static constexpr std::uint64_t kLeer = 0, kGeloescht = ~0ULL;
    // Bits of the filter per place: few false hits even where every place was used.
    static constexpr std::size_t kFilterBits = 32;
    struct TPlatz {
        std::uint64_t hash = 0;
        TVergleichsZeile zeile{};
    };

    [[nodiscard]] std::size_t Start(std::uint64_t hash) const {
        return static_cast<std::size_t>((hash * 0x9e3779b97f4a7c15ULL) >> 20) & maske_;
    }
    [[nodiscard]] std::size_t FilterBit(std::uint64_t hash) const {
        return static_cast<std::size_t>((hash * 0xc2b2ae3d27d4eb4fULL) >> 24) &
               (maske_ * kFilterBits + kFilterBits - 1);
    }

    // A taken-out row's place is never used again before the table is made
    // anew: a row laid there would come out before an older one of its hash.
    void Setze(std::uint64_t hash, const TVergleichsZeile& zeile) {
        std::size_t i = Start(hash);
        while (plaetze_[i].zeile.Zeile != kLeer) i = (i + 1) & maske_;
        plaetze_[i] = {hash, zeile};
        const std::size_t b = FilterBit(hash);
        filter_[b >> 6] |= std::uint64_t{1} << (b & 63);
        ++anzahl_;
    }

    // Twice the rows waiting, at least 64 places: taken-out rows go.
    void Wachse() {
        std::size_t groesse = 64;
        while (groesse < (anzahl_ + 1) * 4) groesse *= 2;
        TWarteTabelle neu;
        neu.plaetze_.resize(groesse);
        neu.filter_.assign(groesse * kFilterBits / 64, 0);
        neu.maske_ = groesse - 1;
        JedeZeile([&](std::uint64_t h, const TVergleichsZeile& z) { neu.Setze(h, z); });
        *this = std::move(neu);
    }

    std::vector<TPlatz> plaetze_;
    std::vector<std::uint64_t> filter_;
    std::size_t maske_ = 0, anzahl_ = 0, geloescht_ = 0;
};
