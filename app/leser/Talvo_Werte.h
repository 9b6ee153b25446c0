// Where the value lines of a file are: one offset per line, 4 bytes a line,
// and the file line number of every 1024th, so that a file of gigabytes opens
// about as fast as it can be read and its window needs a fraction of its size.
// Lines are added by the thread that reads the file and can be looked up from
// any thread below a count that thread has published.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "Talvo_StabileListe.h"

class TWerteListe {
  public:
    // The next value line starts at this file offset and is line zeilenNr
    // (from 1) of the file; lines come in file order. Reading thread only.
    void Add(std::uint64_t offset, std::uint64_t zeilenNr);
    // Lines added so far, as the reading thread counts them.
    [[nodiscard]] std::size_t Count() const { return deltas_.Anzahl(); }
    [[nodiscard]] std::uint64_t Offset(std::size_t i) const;
    // The line among von to bis (exclusive) that starts at offset, or SIZE_MAX.
    // Offsets ascend in file order, so halving finds it.
    [[nodiscard]] std::size_t Finde(std::uint64_t offset, std::size_t von, std::size_t bis) const;
    // The first line of i's group: its index and its file line number; the
    // lines between it and i are counted on demand.
    [[nodiscard]] std::pair<std::size_t, std::uint64_t> GruppenAnfang(std::size_t i) const;

    static constexpr std::size_t kGroup = 1024;

  private:
    struct TGruppe {
        std::uint64_t offset;
        std::uint64_t zeilenNr;
    };
    static constexpr std::uint32_t kFar = UINT32_MAX;

    TStabileListe<TGruppe, 10> gruppen_;
    std::uint64_t gruppenOffset_ = 0;  // the last group's, for the reading thread
    // offset of a line past its group's, in pieces of 2 MiB (one huge page)
    TStabileListe<std::uint32_t, 19> deltas_;
    // lines too far from their group's offset, by index; rare, and added in order
    mutable std::mutex farMutex_;
    std::vector<std::pair<std::size_t, std::uint64_t>> far_;
};
