#include "TTextFile.h"

#include <algorithm>
#include <cstring>

#include "TFileSource.h"

TTextFile::TTextFile(TFileSource& source, bool lfEndsLine)
    : source_(source),
      lfEndsLine_(lfEndsLine),
      buffer_(std::make_unique_for_overwrite<char[]>(kBlockSize)) {}

bool TTextFile::Refill() {
    bufferOffset_ += end_;
    pos_ = end_ = 0;
    if (eof_) return false;
    const std::size_t n = source_.Read(buffer_.get(), kBlockSize);
    if (n == 0) {
        eof_ = true;
        return false;
    }
    end_ = n;
    if (const void* z = std::memchr(buffer_.get(), 0x1A, end_)) {
        end_ = static_cast<std::size_t>(static_cast<const char*>(z) - buffer_.get());
        eof_ = true;
    }
    zeichensatz_.Weiter(std::string_view(buffer_.get(), end_));
    if (firstBlock_) {
        firstBlock_ = false;
        const char* b = buffer_.get();
        if (end_ >= 3 && std::memcmp(b, "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
        for (const char* lf = b; (lf = static_cast<const char*>(std::memchr(
                                      lf, '\n', end_ - static_cast<std::size_t>(lf - b))));
             ++lf)
            if (lf == b || lf[-1] != '\r') {
                loneLf_ = true;
                break;
            }
    }
    if (blockHandler_ && !blockHandler_()) {
        stopped_ = eof_ = true;
        end_ = 0;
        carry_.clear();
        return false;
    }
    return end_ > 0;
}

const char* TTextFile::FindEnd(const char* begin, std::size_t size) const {
    const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', size));
    if (!lfEndsLine_) return cr;
    const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', cr ? cr - begin : size));
    return lf ? lf : cr;
}

void TTextFile::Carry(const char* begin, std::size_t size) {
    if (!carryWhole_ && wholeIf_ && carry_.size() < 2) {
        // The head decides once two bytes are there (or the line ends before).
        std::string head = carry_;
        head.append(begin, std::min<std::size_t>(size, 2 - carry_.size()));
        carryWhole_ = wholeIf_(head);
    }
    const std::size_t room = carryWhole_ || carry_.size() >= limit_
                                 ? (carryWhole_ ? size : 0)
                                 : std::min(size, limit_ - carry_.size());
    carry_.append(begin, room);
}

bool TTextFile::ReadLine(std::string_view& line) {
    carry_.clear();
    carryWhole_ = false;
    bool started = false;
    for (;;) {
        if (pos_ == end_ && !Refill()) {
            if (!started || stopped_) return false;
            ++lineNumber_;
            line = carry_;  // the last line needs no line end
            return true;
        }
        if (skipLf_) {
            skipLf_ = false;
            if (buffer_[pos_] == '\n' && ++pos_ == end_) continue;
        }
        const char* begin = buffer_.get() + pos_;
        if (!started) {
            lineOffset_ = bufferOffset_ + pos_;
            started = true;
        }
        const char* stop = FindEnd(begin, end_ - pos_);
        if (!stop) {
            Carry(begin, end_ - pos_);
            pos_ = end_;
            continue;
        }
        const auto length = static_cast<std::size_t>(stop - begin);
        pos_ += length + 1;
        skipLf_ = *stop == '\r';
        ++lineNumber_;
        if (carry_.empty() && bufferOffset_ + (begin - buffer_.get()) == lineOffset_) {
            line = std::string_view(begin, length);
        } else {
            Carry(begin, length);
            line = carry_;
        }
        return true;
    }
}
