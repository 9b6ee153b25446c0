/*
 * Keeps each value line's offset as a 32-bit distance from its group's first line, with a locked
 * side list for distances that do not fit, and finds lines by halving.
 */
#include "Talvo_Werte.h"

#include <algorithm>
#include <cstdint>

void TWerteListe::Add(std::uint64_t offset, std::uint64_t zeilenNr) {
    const std::size_t i = deltas_.Anzahl();
    if (i % kGroup == 0) {
        gruppen_.Anhaengen({offset, zeilenNr});
        gruppenOffset_ = offset;
    }
    const std::uint64_t delta = offset - gruppenOffset_;
    // kFar is the mark itself, so a distance of exactly that value goes to far_ too.
    if (delta >= kFar) {
        const std::lock_guard lock(farMutex_);
        far_.emplace_back(i, offset);
        deltas_.Anhaengen(kFar);
    } else {
        deltas_.Anhaengen(static_cast<std::uint32_t>(delta));
    }
}

std::uint64_t TWerteListe::Offset(std::size_t i) const {
    const std::uint32_t delta = std::as_const(deltas_)[i];
    if (delta != kFar) return std::as_const(gruppen_)[i / kGroup].offset + delta;
    const std::lock_guard lock(farMutex_);
    const auto it =
        std::lower_bound(far_.begin(), far_.end(), i,
                         [](const auto& entry, std::size_t key) { return entry.first < key; });
    // Found for each i below Count(), since Add stores the entry before it appends the mark.
    return it->second;
}

std::size_t TWerteListe::Finde(std::uint64_t offset, std::size_t von, std::size_t bis) const {
    while (von < bis) {
        const std::size_t mitte = von + (bis - von) / 2;
        const std::uint64_t o = Offset(mitte);
        if (o == offset) return mitte;
        if (o < offset) {
            von = mitte + 1;
        } else {
            bis = mitte;
        }
    }
    return SIZE_MAX;
}

std::pair<std::size_t, std::uint64_t> TWerteListe::GruppenAnfang(std::size_t i) const {
    return {i / kGroup * kGroup, std::as_const(gruppen_)[i / kGroup].zeilenNr};
}
