// An append-only list whose elements never move, so that a window can show a
// file while it is still being read: one thread appends, any thread reads the
// elements below a count the appending thread has published (with release
// order) and the reader has seen (with acquire order).
#pragma once

#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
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

    // A piece of plain numbers the size of a huge page is one: the first
    // write to each page of 4 KiB costs a fault (in a virtual machine a trip
    // to its host too), and for the offset of every value line of a file of
    // gigabytes these faults took a fifth of the load. A short list takes
    // the whole 2 MiB then.
    static constexpr std::size_t kGrossSeite = std::size_t{2} << 20;
    static constexpr bool kGross =
        std::is_trivially_default_constructible_v<T> && sizeof(T) * kStueck == kGrossSeite;
    struct TFreigabe {
        void operator()(T* stueck) const {
            if constexpr (kGross) {
                munmap(stueck, kGrossSeite);
            } else {
                delete[] stueck;
            }
        }
    };

    // kGrossSeite bytes on a boundary of as many, marked for a huge page.
    static T* GrossesStueck() {
        void* roh = mmap(nullptr, 2 * kGrossSeite, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (roh == MAP_FAILED) throw std::bad_alloc();
        char* const anfang = static_cast<char*>(roh);
        const std::size_t vor =
            (kGrossSeite - reinterpret_cast<std::uintptr_t>(anfang) % kGrossSeite) % kGrossSeite;
        if (vor > 0) munmap(anfang, vor);
        munmap(anfang + vor + kGrossSeite, kGrossSeite - vor);
#ifdef MADV_HUGEPAGE
        // Without huge pages, or refused, it is an ordinary piece.
        (void)madvise(anfang + vor, kGrossSeite, MADV_HUGEPAGE);
#endif
        return reinterpret_cast<T*>(anfang + vor);
    }

    void NeuesStueck(std::size_t nummer) {
        // Plain numbers are not cleared first: they are written before anyone reads them.
        if constexpr (kGross) {
            stuecke_.emplace_back(GrossesStueck());
        } else if constexpr (std::is_trivially_default_constructible_v<T>) {
            stuecke_.emplace_back(new T[kStueck]);
        } else {
            stuecke_.emplace_back(new T[kStueck]());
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

    std::vector<std::unique_ptr<T[], TFreigabe>> stuecke_;
    std::vector<std::unique_ptr<T*[]>> tabellen_;
    std::atomic<T* const*> tabelle_{nullptr};
    std::size_t kapazitaet_ = 0;
    std::size_t anzahl_ = 0;
};
