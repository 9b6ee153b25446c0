// Where the value lines of a file are: one offset per line, 4 bytes a line,
// and the file line number of every 1024th, so that a file of gigabytes opens
// about as fast as it can be read and its window needs a fraction of its size.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TWerteListe {
  public:
    // The next value line starts at this file offset and is line zeilenNr
    // (from 1) of the file; lines come in file order.
    void Add(std::uint64_t offset, std::uint64_t zeilenNr);
    [[nodiscard]] std::size_t Count() const { return count_; }
    [[nodiscard]] std::uint64_t Offset(std::size_t i) const;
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
    // Offsets are kept in chunks that never move: a file of millions of
    // lines grows without copying what it has or holding it twice.
    static constexpr std::size_t kChunk = 1 << 16;

    std::vector<TGruppe> gruppen_;
    // offset of a line past its group's, in chunks of kChunk lines
    std::vector<std::unique_ptr<std::uint32_t[]>> deltas_;
    std::size_t count_ = 0;
    // lines too far from their group's offset, by index; rare, and added in order
    std::vector<std::pair<std::size_t, std::uint64_t>> far_;
};
