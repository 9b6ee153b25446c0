#include "TTextFile.h"

#include <algorithm>
#include <cstring>

#include "TFileSource.h"

TTextFile::TTextFile(TFileSource& source, bool lfEndsLine)
    : source_(source),
      lfEndsLine_(lfEndsLine),
      buffer_(std::make_unique_for_overwrite<char[]>(kBlockSize)),
      scanner_(lfEndsLine),
      suche_(lfEndsLine) {}

bool TTextFile::Refill() {
    bufferOffset_ += end_;
    pos_ = end_ = 0;
    suche_.Vergiss();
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
    TZeile zeile{*this};
    for (;;) {
        if (pos_ == end_) {
            // A line that runs on into the next block keeps its bytes so far.
            if (zeile.start) Carry(zeile.start, zeile.laenge);
            if (zeile.start || scanner_.InZeile()) zeile.getragen = true;
            zeile.start = nullptr;
            if (!Refill()) {
                if (stopped_) return false;
                scanner_.Ende(zeile);
                if (!zeile.fertig) return false;
                ++lineNumber_;
                line = carry_;  // the last line needs no line end
                return true;
            }
        }
        const char* const b = buffer_.get();
        const char* stop = scanner_.Weiter(b + pos_, b + end_, bufferOffset_ + pos_, zeile);
        pos_ = static_cast<std::size_t>(stop - b);
        if (!zeile.fertig) continue;
        ++lineNumber_;
        line =
            zeile.getragen ? std::string_view(carry_) : std::string_view(zeile.start, zeile.laenge);
        return true;
    }
}
