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
        // Only an LF inside the first line counts: one at the start or right
        // after another ends an empty line, and one after a CR is a stray
        // character of a file whose lines end in CR.
        const char* start = b + pos_;
        const auto* cr = static_cast<const char*>(std::memchr(start, '\r', end_ - pos_));
        const char* stop = cr ? cr : b + end_;
        for (const char* lf = start; (lf = static_cast<const char*>(std::memchr(
                                          lf, '\n', static_cast<std::size_t>(stop - lf))));
             ++lf)
            if (lf > start && lf[-1] != '\n') {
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
            if (afterCr_ == 2 && !started && !stopped_) {
                // The second CR ended an empty line.
                afterCr_ = 0;
                lineOffset_ = secondCr_;
                ++lineNumber_;
                line = {};
                return true;
            }
            afterCr_ = 0;
            if (!started || stopped_) return false;
            ++lineNumber_;
            line = carry_;  // the last line needs no line end
            return true;
        }
        if (afterCr_ == 1) {
            afterCr_ = 0;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
            if (buffer_[pos_] == '\r') {
                afterCr_ = 2;
                secondCr_ = bufferOffset_ + pos_;
                ++pos_;
                continue;
            }
        } else if (afterCr_ == 2) {
            if (buffer_[pos_] == '\n') {
                afterCr_ = 0;
                crCrLf_ = true;
                ++pos_;
                continue;
            }
            // CR CR without LF: the second CR ended an empty line, and what
            // follows comes after a CR again.
            afterCr_ = 1;
            lineOffset_ = secondCr_;
            ++lineNumber_;
            line = {};
            return true;
        }
        const char* begin = buffer_.get() + pos_;
        if (!started) {
            lineOffset_ = bufferOffset_ + pos_;
            started = true;
            if (atLineStart_ && *begin == '\n') {
                // An LF where a line starts ends an empty line, as in an editor.
                ++pos_;
                ++lineNumber_;
                line = {};
                return true;
            }
            atLineStart_ = false;
        }
        const char* stop = FindEnd(begin, end_ - pos_);
        if (!stop) {
            Carry(begin, end_ - pos_);
            pos_ = end_;
            continue;
        }
        const auto length = static_cast<std::size_t>(stop - begin);
        pos_ += length + 1;
        afterCr_ = *stop == '\r' ? 1 : 0;
        atLineStart_ = true;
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
