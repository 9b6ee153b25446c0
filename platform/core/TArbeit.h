// Long work (loading, finding, filtering, exporting, copying, checking) as the
// window and the work itself see it: progress as done of total, a request to
// stop, and how the work ended. The work runs on any thread and calls Weiter;
// the window reads Stand and asks for a stop from its own thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

class TArbeit {
  public:
    enum class TEnde : std::uint8_t { Laeuft, Fertig, Abgebrochen, Fehler };
    struct TStand {
        std::uint64_t fertig = 0, gesamt = 0;
    };

    // Progress so far; false once a stop is asked for. Cheap enough for every
    // few thousand lines.
    bool Weiter(std::uint64_t fertig, std::uint64_t gesamt) noexcept {
        fertig_.store(fertig, std::memory_order_relaxed);
        gesamt_.store(gesamt, std::memory_order_relaxed);
        return !stopp_.load(std::memory_order_relaxed);
    }
    [[nodiscard]] bool StoppGewuenscht() const noexcept {
        return stopp_.load(std::memory_order_relaxed);
    }
    void Stoppe() noexcept { stopp_.store(true, std::memory_order_relaxed); }
    [[nodiscard]] TStand Stand() const noexcept {
        return {fertig_.load(std::memory_order_relaxed), gesamt_.load(std::memory_order_relaxed)};
    }
    // Percent done, 0 to 100; 0 while the total is not known.
    [[nodiscard]] int Prozent() const noexcept;

    // Set once by whoever ran the work, when it returned or raised.
    void Beende(TEnde ende, std::exception_ptr fehler = nullptr) noexcept;
    [[nodiscard]] TEnde Ende() const noexcept { return ende_.load(std::memory_order_acquire); }
    // What the work raised, with TEnde::Fehler; read once Ende() says so.
    [[nodiscard]] std::exception_ptr Fehler() const noexcept { return fehler_; }

  private:
    std::atomic<std::uint64_t> fertig_{0}, gesamt_{0};
    std::atomic<bool> stopp_{false};
    std::atomic<TEnde> ende_{TEnde::Laeuft};
    std::exception_ptr fehler_;
};
