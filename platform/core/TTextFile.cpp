#include "TTextFile.h"

#include <cstring>

#include "TFileSource.h"

TTextFile::TTextFile(TFileSource& source)
    : source_(source), buffer_(std::make_unique_for_overwrite<char[]>(kBlockSize)) {}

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
    if (blockHandler_) blockHandler_();
    return end_ > 0;
}

bool TTextFile::ReadLine(std::string_view& line) {
    carry_.clear();
    for (;;) {
        if (pos_ == end_ && !Refill()) {
            if (carry_.empty()) return false;
            line = carry_;  // the last line needs no CR
            return true;
        }
        if (skipLf_) {
            skipLf_ = false;
            if (buffer_[pos_] == '\n' && ++pos_ == end_) continue;
        }
        const char* begin = buffer_.get() + pos_;
        if (carry_.empty()) lineOffset_ = bufferOffset_ + pos_;
        const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', end_ - pos_));
        if (!cr) {
            carry_.append(begin, end_ - pos_);
            pos_ = end_;
            continue;
        }
        const auto length = static_cast<std::size_t>(cr - begin);
        pos_ += length + 1;
        skipLf_ = true;
        if (carry_.empty()) {
            line = std::string_view(begin, length);
        } else {
            carry_.append(begin, length);
            line = carry_;
        }
        return true;
    }
}
