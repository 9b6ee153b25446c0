// Where a file's lines end, by one rule for everything that reads them (the
// reader, the check, the model's line numbers, the view of the file's lines):
// a line ends at CR; an LF right after the CR belongs to the line end, and so
// does CR LF right after it (CR CR LF, as Windows programs write in text
// mode); CR CR without LF ends the line and an empty one. An LF where a line
// starts ends that empty line; any other LF is an ordinary byte unless LF
// ends lines too. Callers cut the bytes at a Ctrl-Z and skip a byte order
// mark themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The first byte in [p, ende) that may end a line: CR, and LF where lf; ende
// for none. Sixteen bytes at a time.
[[nodiscard]] const char* NaechstesZeilenende(const char* p, const char* ende, bool lf);

// The same search for a caller that asks for line after line of one buffer:
// it looks at 64 bytes at once and keeps what it saw, so that a line costs
// a few instructions rather than a call of the C library's search. The
// bytes it was given must not change until Vergiss.
class TZeilenendeSuche {
  public:
    explicit TZeilenendeSuche(bool lf);

    // As NaechstesZeilenende(p, ende, lf).
    [[nodiscard]] const char* Naechstes(const char* p, const char* ende) {
        if (basis_ && Abstand(p) < 64) {
            if (const std::uint64_t m = maske_ >> Abstand(p)) {
                const char* q = p + __builtin_ctzll(m);
                return q < ende ? q : ende;
            }
        }
        return Weiter(p, ende);
    }
    // The buffer's bytes are new.
    void Vergiss() { basis_ = nullptr; }

  private:
    // How far p lies behind basis_; huge where it lies before it.
    [[nodiscard]] std::uintptr_t Abstand(const char* p) const {
        return reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(basis_);
    }
    const char* Weiter(const char* p, const char* ende);

    bool lf_;
    const char* (*suche64_)(const char*, const char*, const char*&, std::uint64_t&);
    const char* basis_ = nullptr;  // 64 bytes from here are in maske_
    std::uint64_t maske_ = 0;      // bit i: basis_[i] may end a line
};

// The first byte in [p, ende) the check looks at one by one: a control
// character (CR, LF, NUL and Ctrl-Z among them), 0x80-0x9F (where the
// single-byte sets leave bytes undefined) or "|"; ende for none.
[[nodiscard]] const char* NaechstesBesonderes(const char* p, const char* ende);

// Bytes the line end at the start of bytes takes (bytes starts at a CR or
// an LF that ends a line): CR LF 2, CR CR LF 3, else 1. Reads up to three bytes.
[[nodiscard]] inline std::size_t ZeilenendeLaenge(std::string_view bytes) {
    if (bytes.empty() || bytes[0] != '\r') return 1;
    if (bytes.size() > 1 && bytes[1] == '\n') return 2;
    if (bytes.size() > 2 && bytes[1] == '\r' && bytes[2] == '\n') return 3;
    return 1;
}

// The line ends of bytes fed in pieces of any size, told to a handler h:
//   void h.Anfang(std::uint64_t offset)   a line starts there (an empty one too)
//   const char* h.Suche(const char* p, const char* ende)
//                                         the next byte of a line worth a look,
//                                         at the latest the next that may end it
//   void h.Inhalt(const char* p, const char* q)  bytes of the line
//   void h.Besonders(const char* p)       a byte Suche stopped at that ends no line
//   bool h.Zeile()                        the line's bytes are all there; false
//                                         stops Weiter right after its end
//   void h.Art(TZeilenScanner::TArt art)  how the line ended, once that is known
//   void h.LeerLf()                       an empty line ended by LF where a line starts
class TZeilenScanner {
  public:
    enum TArt : std::uint8_t { kCrLf = 0, kCr = 1, kLf = 2, kCrCrLf = 3 };

    explicit TZeilenScanner(bool lfEndetZeile) : lf_(lfEndetZeile) {}

    // The bytes [p, ende), the first at offset of the file. Returns where it
    // stopped: ende, or right after a line whose Zeile said stop.
    template <class H>
    const char* Weiter(const char* p, const char* const ende, std::uint64_t offset, H& h) {
        const char* const start = p;
        const auto hier = [&](const char* q) {
            return offset + static_cast<std::uint64_t>(q - start);
        };
        while (p < ende) {
            if (nachCr_ == 1) {
                nachCr_ = 0;
                if (*p == '\n') {
                    h.Art(kCrLf);
                    ++p;
                    continue;
                }
                if (*p == '\r') {
                    nachCr_ = 2;
                    zweitesCr_ = hier(p);
                    ++p;
                    continue;
                }
                h.Art(kCr);
            } else if (nachCr_ == 2) {
                nachCr_ = 0;
                if (*p == '\n') {
                    h.Art(kCrCrLf);
                    ++p;
                    continue;
                }
                // The first CR ended the line, the second an empty one; what
                // follows comes after a CR again.
                h.Art(kCr);
                h.Anfang(zweitesCr_);
                nachCr_ = 1;
                if (!h.Zeile()) return p;
                continue;
            }
            if (!inZeile_) {
                h.Anfang(hier(p));
                if (*p == '\n') {
                    ++p;
                    const bool weiter = h.Zeile();
                    h.LeerLf();
                    if (!weiter) return p;
                    continue;
                }
                inZeile_ = true;
            }
            const char* q = h.Suche(p, ende);
            if (q > p) {
                h.Inhalt(p, q);
                p = q;
                if (p == ende) break;
            }
            if (*p == '\r') {
                inZeile_ = false;
                nachCr_ = 1;
                ++p;
                if (!h.Zeile()) return p;
                continue;
            }
            if (*p == '\n' && lf_) {
                inZeile_ = false;
                ++p;
                const bool weiter = h.Zeile();
                h.Art(kLf);
                if (!weiter) return p;
                continue;
            }
            h.Besonders(p);
            ++p;
        }
        return ende;
    }

    // The bytes are done: a last line without an end is a line, and a CR at
    // the very end ends its line (CR CR two).
    template <class H>
    void Ende(H& h) {
        if (inZeile_) {
            inZeile_ = false;
            (void)h.Zeile();
        }
        if (nachCr_ == 2) {
            h.Art(kCr);
            h.Anfang(zweitesCr_);
            (void)h.Zeile();
        }
        if (nachCr_) h.Art(kCr);
        nachCr_ = 0;
    }

    // Inside a line: bytes of it came, its end did not.
    [[nodiscard]] bool InZeile() const { return inZeile_; }
    [[nodiscard]] bool LfEndetZeile() const { return lf_; }
    // CR CR came last: the empty line the second CR ends is not told yet.
    [[nodiscard]] bool LeereZeileOffen() const { return nachCr_ == 2; }

  private:
    bool lf_;
    bool inZeile_ = false;
    // After a line's CR: 1, an LF or a second CR may follow; 2, after CR CR
    // only an LF (else the second CR, at zweitesCr_, ends an empty line).
    int nachCr_ = 0;
    std::uint64_t zweitesCr_ = 0;
};
