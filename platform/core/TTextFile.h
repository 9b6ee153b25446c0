// Reads an 8-bit text file line by line in large blocks, its lines ending as
// TZeilenScanner finds them (as an editor counts them). Ctrl-Z ends the file.
// Failures raise EInOutError.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "TZeilenScanner.h"
#include "Zeichensatz.h"

class TFileSource;

class TTextFile {
  public:
    explicit TTextFile(TFileSource& source, bool lfEndsLine = false);
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    // The next line, valid until the next call; false at the end. A line that
    // runs over blocks is kept only up to the limit, unless wholeIf says its
    // first bytes ask for all of it: a line of gigabytes costs no memory.
    [[nodiscard]] bool ReadLine(std::string_view& line);
    void SetLimit(std::size_t limit, bool (*wholeIf)(std::string_view head)) {
        limit_ = limit < 2 ? 2 : limit;
        wholeIf_ = wholeIf;
    }
    // Bytes read from the file so far.
    [[nodiscard]] std::uint64_t BytesRead() const { return bufferOffset_ + end_; }
    // File offset and 1-based number of the line ReadLine gave last.
    [[nodiscard]] std::uint64_t LineOffset() const { return lineOffset_; }
    [[nodiscard]] std::uint64_t LineNumber() const { return lineNumber_; }
    // The file's first line holds an LF before any CR (in the first block):
    // its lines end in LF alone. An LF that ends an empty line (as Python's
    // print adds after the last CR LF) is none, nor a stray LF after a CR.
    [[nodiscard]] bool LoneLfSeen() const { return loneLf_; }
    // A line so far ended with CR CR LF.
    [[nodiscard]] bool CrCrLfSeen() const { return crCrLf_; }
    // The character set of the bytes read so far (up to a Ctrl-Z). A UTF-8
    // byte order mark at the start of the file is not part of its first line.
    [[nodiscard]] TZeichensatz Zeichensatz() const { return zeichensatz_.Ergebnis(); }
    // A byte read so far is no UTF-8: the set is Windows-1252, whatever follows.
    [[nodiscard]] bool KeinUtf8() const { return zeichensatz_.KeinUtf8(); }
    // Called after every block read; returning false stops the reading, as
    // if the file ended there.
    void SetBlockHandler(std::function<bool()> handler) { blockHandler_ = std::move(handler); }
    [[nodiscard]] bool Stopped() const { return stopped_; }

    static constexpr std::size_t kBlockSize = 1 << 20;

  private:
    bool Refill();
    void Carry(const char* begin, std::size_t size);

    // What the scanner tells of the line being read.
    struct TZeile {
        TTextFile& datei;
        const char* start = nullptr;  // its bytes in the buffer, while not carried
        std::size_t laenge = 0;
        bool getragen = false;  // its first bytes are in carry_
        bool fertig = false;

        void Anfang(std::uint64_t offset) {
            datei.lineOffset_ = offset;
            start = nullptr;
            laenge = 0;
        }
        const char* Suche(const char* p, const char* ende) const {
            return datei.suche_.Naechstes(p, ende);
        }
        void Inhalt(const char* p, const char* q) {
            if (getragen) {
                datei.Carry(p, static_cast<std::size_t>(q - p));
            } else {
                if (!start) start = p;
                laenge += static_cast<std::size_t>(q - p);
            }
        }
        void Besonders(const char* p) { Inhalt(p, p + 1); }
        bool Zeile() {
            fertig = true;
            return false;
        }
        void Art(TZeilenScanner::TArt art) {
            if (art == TZeilenScanner::kCrCrLf) datei.crCrLf_ = true;
        }
        void LeerLf() {}
    };

    TFileSource& source_;
    bool lfEndsLine_;
    std::unique_ptr<char[]> buffer_;
    std::uint64_t bufferOffset_ = 0;  // file offset of buffer_[0]
    std::uint64_t lineOffset_ = 0;
    std::uint64_t lineNumber_ = 0;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    bool stopped_ = false;
    TZeilenScanner scanner_;
    TZeilenendeSuche suche_;
    bool firstBlock_ = true;
    bool loneLf_ = false;
    bool crCrLf_ = false;
    TZeichensatzPruefung zeichensatz_;
    std::string carry_;
    bool carryWhole_ = false;
    std::size_t limit_ = SIZE_MAX;
    bool (*wholeIf_)(std::string_view) = nullptr;
    std::function<bool()> blockHandler_;
};
