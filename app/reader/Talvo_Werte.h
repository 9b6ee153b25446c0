// The value lines of one entity. A line is kept as its position in the file,
// 4 bytes a line, and read back when it is asked for: a file of gigabytes opens
// about as fast as it can be read, and the window needs a fraction of its size.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TObject.h"

class TFileSource;

class TWerteListe final : public TObject {
  public:
    explicit TWerteListe(std::shared_ptr<const TFileSource> datei);

    // How many characters of a line are kept (the position after the entity's
    // last field); the rest of a longer line is never shown.
    void SetNext(std::int64_t next) { next_ = next > 0 ? static_cast<std::size_t>(next) : 0; }
    // A line that starts at this file offset; it ends at the next CR or
    // Ctrl-Z, or at the end of the file.
    void Add(std::uint64_t offset);
    [[nodiscard]] std::size_t Count() const { return deltas_.size(); }
    // Line i, counted from 0, cut to next characters; valid until the next call.
    [[nodiscard]] std::string_view operator[](std::size_t i) const;

  private:
    [[nodiscard]] std::uint64_t Offset(std::size_t i) const;

    static constexpr std::size_t kGroup = 1024;
    static constexpr std::uint32_t kFar = UINT32_MAX;
    static constexpr std::size_t kWindow = 256 * 1024;

    std::shared_ptr<const TFileSource> datei_;
    std::size_t next_ = 0;
    std::vector<std::uint64_t> bases_;                    // offset of the first line of each group
    std::deque<std::uint32_t> deltas_;                    // offset of a line past its group's base
    std::unordered_map<std::size_t, std::uint64_t> far_;  // lines too far from their base

    // Lines are read in windows, so painting a screen or walking all lines in
    // order costs few reads.
    mutable std::unique_ptr<char[]> window_;
    mutable std::size_t windowCapacity_ = 0;
    mutable std::uint64_t windowStart_ = 0;
    mutable std::size_t windowSize_ = 0;
    mutable bool windowAtEof_ = false;
};
