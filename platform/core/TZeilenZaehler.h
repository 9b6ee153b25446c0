// Counts line ends in bytes that start where a line starts, by the rule of
// TZeilenScanner. Fed in pieces of any size; for counting the lines between
// two known line starts.
#pragma once

#include <cstdint>
#include <string_view>

#include "TZeilenScanner.h"

class TZeilenZaehler {
  public:
    explicit TZeilenZaehler(bool lfEndsLine) : scanner_(lfEndsLine) {}

    void Weiter(std::string_view bytes) {
        scanner_.Weiter(bytes.data(), bytes.data() + bytes.size(), 0, zaehlen_);
    }

    // The line ends counted; a CR CR at the very end counts as two.
    [[nodiscard]] std::uint64_t Ende() const {
        return zaehlen_.ends + (scanner_.LeereZeileOffen() ? 1 : 0);
    }

  private:
    struct TZaehlen {
        bool lf;
        std::uint64_t ends = 0;
        void Anfang(std::uint64_t /*offset*/) {}
        const char* Suche(const char* p, const char* ende) const {
            return NaechstesZeilenende(p, ende, lf);
        }
        void Inhalt(const char* /*p*/, const char* /*q*/) {}
        void Besonders(const char* /*p*/) {}
        bool Zeile() {
            ++ends;
            return true;
        }
        void Art(TZeilenScanner::TArt /*art*/) {}
        void LeerLf() {}
    };

    TZeilenScanner scanner_;
    TZaehlen zaehlen_{scanner_.LfEndetZeile()};
};
