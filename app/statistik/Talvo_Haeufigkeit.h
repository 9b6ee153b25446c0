// How often each value of a field occurs, in bounded memory: exact up to a
// number of distinct values; beyond it the frequent ones by Misra and Gries
// over 4096 counters (the most frequent so far go on; a count is at most
// n / 4097 too low, and every value more frequent than that is kept) and the
// number of distinct values estimated by HyperLogLog (about 0.8 % off). A value is known by a
// 64-bit hash of its bytes: two values with the same hash count as one, which among four million
// values happens about once in two million fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TWertAnzahl {
    std::string Wert;  // the value's bytes as in the file, without padding blanks
    std::uint64_t Anzahl = 0;
};

class THaeufigkeit {
  public:
    // maxWerte: the distinct values kept at most (at least 16).
    explicit THaeufigkeit(std::size_t maxWerte);

    void Zaehle(std::string_view wert) { Zaehle(wert, Hash(wert)); }
    // With its hash, after Vormerken: a pass over many fields asks each for
    // its slot first, so that their memory is fetched at once.
    void Zaehle(std::string_view wert, std::uint64_t hash);
    void Vormerken(std::uint64_t hash) const {
        __builtin_prefetch(&tafel_[static_cast<std::size_t>(hash) & (tafel_.size() - 1)]);
    }

    // Exact as long as no more than maxWerte distinct values came.
    [[nodiscard]] bool Genau() const { return !uebergelaufen_; }
    [[nodiscard]] std::uint64_t Verschieden() const;
    // The n most frequent, most first, equal counts by value; counts are lower
    // bounds where not Genau.
    [[nodiscard]] std::vector<TWertAnzahl> Haeufigste(std::size_t n) const;
    // How often wert came (a lower bound where not Genau, 0 where not kept).
    [[nodiscard]] std::uint64_t Anzahl(std::string_view wert) const;

    [[nodiscard]] static std::uint64_t Hash(std::string_view wert);

  private:
    struct TEintrag {
        std::uint64_t hash = 0;
        std::uint64_t anzahl = 0;  // 0: the slot is free
        std::uint32_t text = 0, laenge = 0;
    };
    [[nodiscard]] std::size_t Suche(std::uint64_t hash) const;
    void Wachse();
    // Misra and Gries: every count one less, the values at 0 leave.
    void Verringere();
    // Down to the counters an estimate keeps.
    void Schrumpfe();
    void Neu(std::vector<TEintrag>& alt);
    void HllNimm(std::uint64_t hash);

    std::size_t maxWerte_;
    std::vector<TEintrag> tafel_;
    std::size_t belegt_ = 0;
    std::string texte_;
    bool uebergelaufen_ = false;
    std::vector<std::uint8_t> hll_;  // made when the table first overflows
};
