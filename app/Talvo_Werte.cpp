/*
 * Keeps the file offsets of an entity's value lines in little memory and reads their text back on
 * demand. Each group of kGroup lines has one full base offset, and a line stores its 32-bit
 * distance from that base; distances of kFar or more are kept whole in far_. operator[] serves
 * lines from a window of the file that it moves as needed.
 */
#include "Talvo_Werte.h"

#include <algorithm>
#include <cstring>

#include "TFileSource.h"

TWerteListe::TWerteListe(std::shared_ptr<const TFileSource> datei) : datei_(std::move(datei)) {}

void TWerteListe::Add(std::uint64_t offset) {
    const std::size_t i = deltas_.size();
    if (i % kGroup == 0) bases_.push_back(offset);
    const std::uint64_t delta = offset - bases_.back();
    // kFar itself marks an entry of far_, so a distance equal to it must go there too.
    if (delta >= kFar) {
        far_.emplace(i, offset);
        deltas_.push_back(kFar);
    } else {
        deltas_.push_back(static_cast<std::uint32_t>(delta));
    }
}

std::uint64_t TWerteListe::Offset(std::size_t i) const {
    const std::uint32_t delta = deltas_[i];
    return delta == kFar ? far_.at(i) : bases_[i / kGroup] + delta;
}

// The returned view points into the window: a later call may move the window and overwrite the
// text.
std::string_view TWerteListe::operator[](std::size_t i) const {
    if (next_ == 0 || !datei_) return {};
    const std::uint64_t offset = Offset(i);
    const bool inside = offset >= windowStart_ && offset + next_ <= windowStart_ + windowSize_;
    if (!inside) {
        // Start a little before the line, so scrolling back up reads nothing.
        const std::uint64_t back = std::min<std::uint64_t>(offset, kWindow / 4);
        const std::size_t wanted = std::max(kWindow, next_ + static_cast<std::size_t>(back));
        if (wanted > windowCapacity_) {
            window_ = std::make_unique_for_overwrite<char[]>(wanted);
            windowCapacity_ = wanted;
        }
        windowStart_ = offset - back;
        windowSize_ = datei_->ReadAt(window_.get(), wanted, windowStart_);
    }
    if (offset < windowStart_ || offset >= windowStart_ + windowSize_) return {};
    const char* begin = window_.get() + (offset - windowStart_);
    std::size_t length =
        std::min<std::size_t>(next_, static_cast<std::size_t>(windowStart_ + windowSize_ - offset));
    // The second search covers only what the first left, so whichever character comes earlier ends
    // the line.
    for (const char end : {'\r', '\x1a'})
        if (const void* p = std::memchr(begin, end, length))
            length = static_cast<std::size_t>(static_cast<const char*>(p) - begin);
    return {begin, length};
}
