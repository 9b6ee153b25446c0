// The writers' output: one large buffer handed on in large pieces, and the
// encodings they all need (UTF-8 from the file's character set, JSON strings,
// CSV fields, numbers), table-driven and without allocating per value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "Zeichensatz.h"

class TAusgabePuffer {
  public:
    // A write to out that fails raises EExportFehler (WirfSchreibFehler) at
    // the next hand-on, after a row or a flush: a writer stops within a
    // buffer or two, not after the whole input.
    explicit TAusgabePuffer(std::ostream& out, std::size_t groesse = kGroesse);
    // Hands on what is left; a failure then stays in out's state.
    ~TAusgabePuffer();
    TAusgabePuffer(const TAusgabePuffer&) = delete;
    TAusgabePuffer& operator=(const TAusgabePuffer&) = delete;

    // ASCII as it is.
    TAusgabePuffer& operator<<(std::string_view text) {
        char* aus = Platz(text.size());
        std::memcpy(aus, text.data(), text.size());
        pos_ = aus + text.size();
        return *this;
    }
    TAusgabePuffer& operator<<(char c) {
        char* aus = Platz(1);
        *aus = c;
        pos_ = aus + 1;
        return *this;
    }
    TAusgabePuffer& operator<<(std::int64_t n);
    // Text of bytes in the set given, as UTF-8.
    void Utf8(std::string_view bytes, TZeichensatz zeichensatz);
    // A JSON string of bytes in the set given: quoted, escaped, UTF-8.
    void Json(std::string_view bytes, TZeichensatz zeichensatz);
    // A CSV field, quoted where it holds the separator (ASCII), a quote or a
    // line end.
    void Csv(std::string_view bytes, char trenner, TZeichensatz zeichensatz);

    // Appends bytes of the set given to out as UTF-8, by the same table: for
    // writers that gather values elsewhere (SQLite).
    static void Utf8Anhaengen(std::string& out, std::string_view bytes, TZeichensatz zeichensatz);
    // The same as a JSON string, quoted: for text written on every line
    // (keys), encoded once.
    static void JsonAnhaengen(std::string& out, std::string_view bytes, TZeichensatz zeichensatz);

    // Hands on what has gathered once it is large; after each row. Large
    // output is written by a thread of its own while the next piece is
    // encoded.
    void Zeile() {
        if (!halten_ && static_cast<std::size_t>(pos_ - anfang_) >= groesse_) Weitergeben();
    }
    // Everything so far is in the stream when it returns.
    void Flush();

    // What follows a mark can be taken back until it is released: nothing is
    // handed on meanwhile, neither after a row nor for a value larger than
    // the room left, which grows the buffer instead. For output written before the file's
    // character set is known. Returns the mark.
    [[nodiscard]] std::uint64_t Halte() {
        halten_ = true;
        return Geschrieben();
    }
    // Every byte since the mark is ASCII: the same text in either set.
    [[nodiscard]] bool NurAsciiSeit(std::uint64_t marke) const;
    void Zuruecknehmen(std::uint64_t marke) {
        pos_ = anfang_ + (marke - weitergegeben_);
        halten_ = false;
    }
    void Freigeben() { halten_ = false; }
    // Bytes written so far, handed on or not.
    [[nodiscard]] std::uint64_t Geschrieben() const {
        return weitergegeben_ + static_cast<std::uint64_t>(pos_ - anfang_);
    }

    // Large enough for few system calls, small enough that what the kernel
    // copies into the page cache is still in the processor's cache (1 MiB
    // cost more system time than it saved).
    static constexpr std::size_t kGroesse = 1 << 18;

  private:
    // One byte's output: at most 6 bytes ("\u001f", or a character of
    // Windows-1252 as UTF-8), copied 8 at a time.
    struct TKode {
        char b[7];
        std::uint8_t n;
    };
    using TTabelle = TKode[256];
    struct TTabellen;
    static const TTabellen& Tabellen();

    class TSchreiber;
    // A buffer and its room.
    struct TBlock {
        std::unique_ptr<char[]> daten;
        std::size_t kapazitaet = 0;
    };

    void Weitergeben();
    // Drops what is gathered and raises the stream's failure.
    [[noreturn]] void Scheitere();
    // Room for n more bytes (and the 8 a table copy may touch).
    char* Platz(std::size_t n) {
        return static_cast<std::size_t>(pos_ - anfang_) + n <= kapazitaet_ ? pos_
                                                                           : PlatzSchaffen(n);
    }
    char* PlatzSchaffen(std::size_t n);
    // Through the table; the flags let plain runs skip it (see the .cpp).
    template <bool kJson, bool kHochDurch>
    void Kodiere(std::string_view bytes, const TTabelle& tabelle);
    // The same to aus, which has room for six bytes a byte and the slack;
    // returns the end.
    template <bool kJson, bool kHochDurch>
    static char* KodiereIn(char* aus, std::string_view bytes, const TTabelle& tabelle);
    // A CSV field's bytes the same way, the separator, CR and LF also
    // looked at: zitieren tells whether one of them (or a quote) came.
    template <bool kHochDurch>
    char* CsvIn(char* aus, std::string_view bytes, const TTabelle& tabelle, bool& zitieren) const;
    // bytes as UTF-8 text: itself where it is already valid UTF-8, otherwise a
    // copy with U+FFFD for the bytes that are not.
    std::string_view GueltigesUtf8(std::string_view bytes);

    std::ostream& out_;
    std::size_t groesse_;
    // The one encoded into, and the one the writing thread may hold.
    TBlock bloecke_[2];
    int aktiv_ = 0;
    std::unique_ptr<TSchreiber> schreiber_;
    char* anfang_;
    char* pos_;
    std::size_t kapazitaet_;  // of the active block
    std::uint64_t weitergegeben_ = 0;
    bool halten_ = false;
    bool gescheitert_ = false;  // a write failed: nothing more is handed on
    const TTabellen& tabellen_;
    std::string utf8_;
    char trenner_ = 0;
    bool besonders_[256] = {};  // for CSV with trenner_: needs quotes
};
