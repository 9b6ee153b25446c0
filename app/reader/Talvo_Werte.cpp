#include "Talvo_Werte.h"

#include <algorithm>
#include <cstring>

#include "TFileSource.h"

TWerteListe::TWerteListe(std::shared_ptr<const TFileSource> datei) : datei_(std::move(datei)) {}

void TWerteListe::Add(std::uint64_t offset) {
    const std::size_t i = deltas_.size();
    if (i % kGroup == 0) bases_.push_back(offset);
    const std::uint64_t delta = offset - bases_.back();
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

namespace {

// Length of a line up to its end (CR or Ctrl-Z), at most size bytes.
std::size_t LineLength(const char* begin, std::size_t size, bool& ended) {
    std::size_t length = size;
    for (const char end : {'\r', '\x1a'})
        if (const void* p = std::memchr(begin, end, length))
            length = static_cast<std::size_t>(static_cast<const char*>(p) - begin);
    ended = length < size;
    return length;
}

}  // namespace

std::string_view TWerteListe::operator[](std::size_t i) const {
    if (next_ == 0 || !datei_) return {};
    const std::uint64_t offset = Offset(i);
    const auto inWindow = [&](std::size_t& length) {
        const std::uint64_t end = windowStart_ + windowSize_;
        if (offset < windowStart_ || offset >= end) return false;
        const std::size_t available = std::min<std::uint64_t>(next_, end - offset);
        bool ended = false;
        length = LineLength(window_.get() + (offset - windowStart_), available, ended);
        // Complete: ended, all next_ characters there, or the file ends here.
        return ended || available == next_ || windowAtEof_;
    };
    std::size_t length = 0;
    if (!inWindow(length)) {
        // Start a little before the line, so scrolling back up reads nothing,
        // and grow the window only as far as a long line needs.
        const std::uint64_t back = std::min<std::uint64_t>(offset, kWindow / 4);
        std::size_t wanted = kWindow;
        for (;;) {
            if (wanted > windowCapacity_) {
                window_ = std::make_unique_for_overwrite<char[]>(wanted);
                windowCapacity_ = wanted;
            }
            windowStart_ = offset - back;
            windowSize_ = datei_->ReadAt(window_.get(), wanted, windowStart_);
            windowAtEof_ = windowSize_ < wanted;
            if (inWindow(length) || windowAtEof_) break;
            wanted = std::min(wanted * 2, static_cast<std::size_t>(back) + next_);
        }
        if (offset >= windowStart_ + windowSize_) return {};
    }
    return {window_.get() + (offset - windowStart_), length};
}
