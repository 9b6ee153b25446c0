// Time left of long work, from the speed of the last seconds: work that slows
// down (a slower part of the disk, a cache that runs dry) says so within a few
// seconds, where the average since the start would keep the old figure.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

class TRestzeit {
  public:
    // fenster: how far back the speed is measured, in milliseconds.
    explicit TRestzeit(std::int64_t fenster = kFenster) : fenster_(fenster) {}
    static constexpr std::int64_t kFenster = 5000;

    // Done of total at time ms (any clock that only goes forward).
    void Messe(std::int64_t ms, std::uint64_t fertig, std::uint64_t gesamt);
    // Seconds left at the speed of the window; none before a second was
    // measured or while nothing moves.
    [[nodiscard]] std::optional<std::int64_t> Sekunden() const;
    // "noch 1:05", empty where nothing is known yet.
    [[nodiscard]] static std::string Text(std::optional<std::int64_t> sekunden);

  private:
    struct TMessung {
        std::int64_t ms;
        std::uint64_t fertig;
    };
    std::int64_t fenster_;
    std::deque<TMessung> messungen_;
    std::uint64_t gesamt_ = 0;
};
