// Counts line ends in bytes that start where a line starts, by TTextFile's
// rules: CR, CR LF and CR CR LF are one line end each, an LF where a line
// starts ends that empty line, any other LF only where LF ends lines. Fed in
// pieces of any size; for counting the lines between two known line starts.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

class TZeilenZaehler {
  public:
    explicit TZeilenZaehler(bool lfEndsLine) : lfEndsLine_(lfEndsLine) {}

    void Weiter(std::string_view bytes) {
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        while (p < end) {
            const char c = *p;
            if (afterCr_ == 1) {
                afterCr_ = 0;
                if (c == '\n' || c == '\r') {
                    afterCr_ = c == '\r' ? 2 : 0;
                    ++p;
                    continue;
                }
            } else if (afterCr_ == 2) {
                afterCr_ = 0;
                if (c == '\n') {
                    ++p;
                    continue;
                }
                // The second CR ended an empty line; c comes after a CR again.
                ++ends_;
                afterCr_ = 1;
                continue;
            }
            if (c == '\r') {
                ++ends_;
                afterCr_ = 1;
                atLineStart_ = true;
            } else if (c == '\n' && (lfEndsLine_ || atLineStart_)) {
                ++ends_;
                atLineStart_ = true;
            } else if (!lfEndsLine_) {
                // Inside a line only a CR ends it.
                atLineStart_ = false;
                const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(end - p));
                p = cr ? static_cast<const char*>(cr) : end;
                continue;
            } else {
                atLineStart_ = false;
            }
            ++p;
        }
    }

    // The line ends counted; a CR CR at the very end counts as two.
    [[nodiscard]] std::uint64_t Ende() const { return ends_ + (afterCr_ == 2 ? 1 : 0); }

  private:
    bool lfEndsLine_;
    int afterCr_ = 0;
    bool atLineStart_ = true;
    std::uint64_t ends_ = 0;
};
