// An append-only list whose elements never move, so that a window can show a
// file while it is still being read: one thread appends, any thread reads the
// elements below a count the appending thread has published (with release
// order) and the reader has seen (with acquire order).
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

template <class T, unsigned kStueckBits = 10>
class TStabileListe {
  public:
    TStabileListe() = default;
    TStabileListe(const TStabileListe&) = delete;
    TStabileListe& operator=(const TStabileListe&) = delete;

    // Appending thread only.
    T& Anhaengen(T wert) {
        const std::size_t i = anzahl_;
        if ((i & kMaske) == 0) NeuesStueck(i >> kStueckBits);
        T& platz = stuecke_.back()[i & kMaske];
        platz = std::move(wert);
        ++anzahl_;
        return platz;
    }
    [[nodiscard]] T& operator[](std::size_t i) { return stuecke_[i >> kStueckBits][i & kMaske]; }
    // The appending thread's count; others learn theirs from what it publishes.
    [[nodiscard]] std::size_t Anzahl() const { return anzahl_; }

    // Any thread, for i below a published count.
    [[nodiscard]] const T& operator[](std::size_t i) const {
        return tabelle_.load(std::memory_order_acquire)[i >> kStueckBits][i & kMaske];
    }

  private:
    static constexpr std::size_t kStueck = std::size_t{1} << kStueckBits;
    static constexpr std::size_t kMaske = kStueck - 1;

    void NeuesStueck(std::size_t nummer) {
        // Plain numbers are not cleared first: they are written before anyone reads them.
        if constexpr (std::is_trivially_default_constructible_v<T>) {
            stuecke_.push_back(std::make_unique_for_overwrite<T[]>(kStueck));
        } else {
            stuecke_.push_back(std::make_unique<T[]>(kStueck));
        }
        if (nummer == kapazitaet_) {
            // Readers may still hold the old table: it stays until the end.
            kapazitaet_ = kapazitaet_ ? 2 * kapazitaet_ : 16;
            auto neu = std::make_unique<T*[]>(kapazitaet_);
            for (std::size_t s = 0; s < nummer; ++s) neu[s] = stuecke_[s].get();
            tabellen_.push_back(std::move(neu));
        }
        tabellen_.back()[nummer] = stuecke_.back().get();
        tabelle_.store(tabellen_.back().get(), std::memory_order_release);
    }

    std::vector<std::unique_ptr<T[]>> stuecke_;
    std::vector<std::unique_ptr<T*[]>> tabellen_;
    std::atomic<T* const*> tabelle_{nullptr};
    std::size_t kapazitaet_ = 0;
    std::size_t anzahl_ = 0;
};
