// Every line of a file, for the view that shows the file's lines as they are:
// a sparse index of line starts, built once through a reader of the file's
// bytes, and line n found from the nearest mark before it. Lines are counted as
// the reader counts them: CR, CR LF and CR CR LF end one line each, an LF where
// a line starts ends that empty line, any other LF only where LF ends lines;
// Ctrl-Z ends the file; a last line without an end is a line.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

class TArbeit;
class TSuchMuster;
class TZeilenLeser;

// A line's kind, by its first character.
enum class TZeilenArt : std::uint8_t {
    Definition,  // "D"
    Wert,        // "V"
    Ende,        // "Z", "E"
    Kommentar,   // "C"
    Anfrage,     // "R", "Q"
    Sonstige,    // any other, and an empty line
};
[[nodiscard]] TZeilenArt ZeilenArt(std::string_view zeile);

class TZeilenIndex {
  public:
    explicit TZeilenIndex(bool lfEndetZeile) : lfEndetZeile_(lfEndetZeile) {}
    TZeilenIndex(const TZeilenIndex&) = delete;
    TZeilenIndex& operator=(const TZeilenIndex&) = delete;

    // Reads the file through leser from its start to its end, once, on any
    // thread, publishing marks as it goes; progress in bytes and the stop
    // through arbeit. False where it was stopped or the file could not be read.
    bool Baue(TZeilenLeser& leser, TArbeit* arbeit = nullptr);

    struct TStand {
        std::uint64_t zeilen = 0;  // lines whose start is known
        bool fertig = false;       // the whole file is indexed
        bool fehler = false;       // reading stopped at an error or a stop
    };
    [[nodiscard]] TStand Stand() const;
    [[nodiscard]] bool LfEndetZeile() const { return lfEndetZeile_; }

    // A line (from 0) and where it starts.
    struct TMarke {
        std::uint64_t zeile = 0, offset = 0;
    };
    // The last mark at or before line zeile; line 0 where there is none yet.
    [[nodiscard]] TMarke MarkeVor(std::uint64_t zeile) const;

    // A mark every kJeMarke lines, and at the first line start kAbstand bytes
    // after the last mark, so that finding a line never reads far.
    static constexpr std::uint64_t kJeMarke = 128;
    static constexpr std::uint64_t kAbstand = 1024 * 1024;

  private:
    const bool lfEndetZeile_;
    mutable std::mutex mutex_;
    std::vector<TMarke> marken_;
    TStand stand_;
};

// Lines by number for one thread, through its reader: from the index's mark
// before the line, or on from the line asked for last, so that painting rows
// in order reads each line once.
class TDateiZeilen {
  public:
    TDateiZeilen(const TZeilenIndex& index, TZeilenLeser& leser) : index_(index), leser_(leser) {}

    // Where line n (from 0) starts; none past the lines indexed or where the
    // file cannot be read.
    [[nodiscard]] std::optional<std::uint64_t> Start(std::uint64_t n);
    // Line n without its end, at most max bytes; valid until the reader's next
    // read. Empty where it cannot be read (the reader tells why).
    [[nodiscard]] std::string_view Zeile(std::uint64_t n, std::size_t max);

  private:
    // Where the line after the one starting at offset starts.
    [[nodiscard]] std::optional<std::uint64_t> Naechste(std::uint64_t offset);

    const TZeilenIndex& index_;
    TZeilenLeser& leser_;
    std::uint64_t letzteZeile_ = 0, letzterStart_ = 0;
    bool gemerkt_ = false;
};

struct TZeilenTreffer {
    bool gefunden = false;
    bool umgelaufen = false;   // past the end (or, backwards, the start)
    bool abgebrochen = false;  // stopped through the work's stop
    bool lesefehler = false;
    std::uint64_t zeile = 0;  // from 0
};

// Looks for the pattern in the lines after (or before) line ab, around to ab
// itself, which comes last; each line's first kSuchLaenge bytes count.
[[nodiscard]] TZeilenTreffer SucheZeile(const TZeilenIndex& index, TZeilenLeser& leser,
                                        const TSuchMuster& muster, std::uint64_t ab, bool vorwaerts,
                                        TArbeit* arbeit = nullptr);
inline constexpr std::size_t kSuchLaenge = 1024 * 1024;
