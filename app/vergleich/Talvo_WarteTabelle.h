// The rows of one side that wait for their partner, by the hash they are
// matched by: one flat table with open addressing, as nearly every row of an
// ordered delivery is put in and taken out again at once, and a node per row
// would cost an allocation each time.
#pragma once

#include <cstdint>
#include <vector>

#include "Talvo_VergleichsSeite.h"

class TWarteTabelle {
  public:
    [[nodiscard]] std::size_t Anzahl() const { return anzahl_; }

    void Lege(std::uint64_t hash, const TVergleichsZeile& zeile) {
        if ((anzahl_ + geloescht_ + 1) * 2 > plaetze_.size()) Wachse();
        for (std::size_t i = Start(hash);; i = (i + 1) & maske_) {
            TPlatz& p = plaetze_[i];
            if (p.zeile.Zeile == kLeer || p.zeile.Zeile == kGeloescht) {
                if (p.zeile.Zeile == kGeloescht) --geloescht_;
                p = {hash, zeile};
                ++anzahl_;
                return;
            }
        }
    }

    // Takes a row of that hash out; false where none waits.
    [[nodiscard]] bool Nimm(std::uint64_t hash, TVergleichsZeile& zeile) {
        if (anzahl_ == 0) return false;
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

    template <class F>
    void JedeZeile(F f) const {
        for (const TPlatz& p : plaetze_)
            if (p.zeile.Zeile != kLeer && p.zeile.Zeile != kGeloescht) f(p.hash, p.zeile);
    }

  private:
    // Line numbers start at 1: 0 marks a free place, the largest one a taken-out row.
    static constexpr std::uint64_t kLeer = 0, kGeloescht = ~0ULL;
    struct TPlatz {
        std::uint64_t hash = 0;
        TVergleichsZeile zeile{};
    };

    [[nodiscard]] std::size_t Start(std::uint64_t hash) const {
        return static_cast<std::size_t>((hash * 0x9e3779b97f4a7c15ULL) >> 20) & maske_;
    }

    // Twice the rows waiting, at least 64 places: taken-out rows go.
    void Wachse() {
        std::size_t groesse = 64;
        while (groesse < (anzahl_ + 1) * 4) groesse *= 2;
        std::vector<TPlatz> alt(groesse);
        alt.swap(plaetze_);
        maske_ = groesse - 1;
        anzahl_ = geloescht_ = 0;
        for (const TPlatz& p : alt)
            if (p.zeile.Zeile != kLeer && p.zeile.Zeile != kGeloescht) Lege(p.hash, p.zeile);
    }

    std::vector<TPlatz> plaetze_;
    std::size_t maske_ = 0, anzahl_ = 0, geloescht_ = 0;
};
