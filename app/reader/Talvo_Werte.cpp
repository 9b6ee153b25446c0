/*
 * Packs the file offsets of value lines into 32-bit distances from the first line of their group,
 * and looks up by index in far_ the ones that do not fit.
 */
#include "Talvo_Werte.h"

#include <algorithm>

void TWerteListe::Add(std::uint64_t offset, std::uint64_t zeilenNr) {
    const std::size_t i = count_;
    if (i % kGroup == 0) gruppen_.push_back({offset, zeilenNr});
    if (i % kChunk == 0) deltas_.push_back(std::make_unique_for_overwrite<std::uint32_t[]>(kChunk));
    const std::uint64_t delta = offset - gruppen_.back().offset;
    std::uint32_t& slot = deltas_.back()[i % kChunk];
    // kFar itself marks an entry of far_, so a distance of exactly 4294967295 goes there as well,
    // although it would fit the slot.
    if (delta >= kFar) {
        far_.emplace_back(i, offset);
        slot = kFar;
    } else {
        slot = static_cast<std::uint32_t>(delta);
    }
    ++count_;
}

std::uint64_t TWerteListe::Offset(std::size_t i) const {
    const std::uint32_t delta = deltas_[i / kChunk][i % kChunk];
    if (delta != kFar) return gruppen_[i / kGroup].offset + delta;
    const auto it =
        std::lower_bound(far_.begin(), far_.end(), i,
                         [](const auto& entry, std::size_t key) { return entry.first < key; });
    return it->second;
}

std::pair<std::size_t, std::uint64_t> TWerteListe::GruppenAnfang(std::size_t i) const {
    return {i / kGroup * kGroup, gruppen_[i / kGroup].zeilenNr};
}
