/*
 * Writes a model as JSON, one entity as CSV, or a tab-separated line per entity. Each of the three
 * functions puts a local TPuffer in front of the stream. It turns Windows-1252 text into UTF-8,
 * adds the escapes or quotes of the format and gathers the result in memory. The loops call Row
 * after each finished piece, which passes the text on once 64 KiB have gathered, and the
 * destructor writes the remainder when the function returns.
 */
#include "Talvo_ExportFormat.h"

#include <charconv>
#include <ostream>

#include "Cp1252.h"
#include "Talvo_FeldText.h"
#include "Talvo_Modell.h"

namespace {

// Output is gathered in a buffer and written in large pieces: a stream
// operation per character would make exporting gigabytes take minutes.
class TPuffer {
  public:
    explicit TPuffer(std::ostream& out) : out_(out) {}
    // Output that never reaches kFlushAt gets to the stream only here, so the stream is complete
    // only once the buffer is gone.
    ~TPuffer() { Flush(); }
    // A copy would hold the same gathered text and write it a second time.
    TPuffer(const TPuffer&) = delete;
    TPuffer& operator=(const TPuffer&) = delete;

    TPuffer& operator<<(std::string_view text) {
        text_ += text;
        return *this;
    }
    TPuffer& operator<<(char c) {
        text_ += c;
        return *this;
    }
    TPuffer& operator<<(std::int64_t n) {
        // The longest value, the smallest std::int64_t, takes 20 characters with its sign, so
        // to_chars cannot run out of room and its error code needs no look.
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, n);
        text_.append(digits, result.ptr);
        return *this;
    }
    // A JSON string from Windows-1252 bytes.
    void Json(std::string_view bytes) {
        utf8_.clear();
        AppendCp1252AsUtf8(utf8_, bytes);
        text_ += '"';
        std::size_t i = 0;
        while (i < utf8_.size()) {
            // Text between two escapes is appended in one piece. For a"b the first run is a, then
            // \" is added, i moves to 2 and the last run is b.
            std::size_t run = i;
            while (run < utf8_.size() && !Escaped(utf8_[run])) ++run;
            text_.append(utf8_, i, run - i);
            if (run == utf8_.size()) break;
            const char c = utf8_[run];
            switch (c) {
                case '"':
                    text_ += "\\\"";
                    break;
                case '\\':
                    text_ += "\\\\";
                    break;
                case '\n':
                    text_ += "\\n";
                    break;
                case '\r':
                    text_ += "\\r";
                    break;
                case '\t':
                    text_ += "\\t";
                    break;
                default: {
                    static const char* hex = "0123456789abcdef";
                    const char code[] = {'\\', 'u', '0', '0', hex[(c >> 4) & 0xF], hex[c & 0xF]};
                    text_.append(code, sizeof code);
                }
            }
            i = run + 1;
        }
        text_ += '"';
    }
    // A CSV field, quoted where it holds the separator, a quote or a line end.
    void Csv(std::string_view bytes, char trenner) {
        utf8_.clear();
        AppendCp1252AsUtf8(utf8_, bytes);
        const char special[] = {trenner, '"', '\r', '\n'};
        // The length is passed because special has no terminating NUL.
        if (utf8_.find_first_of(special, 0, sizeof special) == std::string::npos) {
            text_ += utf8_;
            return;
        }
        text_ += '"';
        for (const char c : utf8_) {
            // A quote inside a quoted field is doubled: a"b becomes "a""b".
            if (c == '"') text_ += '"';
            text_ += c;
        }
        text_ += '"';
    }
    // Writes out what has gathered once it is large.
    void Row() {
        // Called between pieces, so the buffer may exceed kFlushAt by the piece last added.
        if (text_.size() >= kFlushAt) Flush();
    }
    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

  private:
    static bool Escaped(char c) {
        // Where char is signed, bytes from 0x80 are negative; without the cast every umlaut would
        // count as a control character and be escaped.
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    }

    static constexpr std::size_t kFlushAt = 1 << 16;
    std::ostream& out_;
    std::string text_;
    std::string utf8_;
};

}  // namespace

void SchreibeJson(std::ostream& out, TAdisModell& modell, bool unterstrich) {
    TPuffer p(out);
    std::string value;
    p << '[';
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        const TEntitaet& ent = modell.Entitaet(e);
        const auto felder = modell.Felder(ent);
        // The comma goes before each entity except the first, so none trails after the last;
        // fields, lines and rows do the same.
        p << (e ? ",\n" : "\n") << "{\"entity\": ";
        p.Json(ent.Nummer);
        p << ", \"fields\": [";
        for (std::size_t f = 0; f < felder.size(); ++f) {
            const TAnzeigeObj& feld = felder[f];
            p << (f ? ", " : "") << "{\"caption\": ";
            p.Json(FeldTitel(feld));
            p << ", \"item\": ";
            p.Json(feld.Nummer);
            // The conversion picks the overload: a plain int fits char and std::int64_t equally
            // well and would not compile.
            p << ", \"length\": " << std::int64_t{feld.Laenge}
              << ", \"decimals\": " << std::int64_t{feld.Nachkomma}
              << ", \"position\": " << feld.Position << '}';
            p.Row();
        }
        p << "], \"lines\": [";
        for (std::size_t i = 0; i < ent.Zeilen; ++i) {
            p << (i ? ", " : "");
            p.Json(modell.Zeile(ent, i));
            p.Row();
        }
        p << "], \"rows\": [";
        // A second pass over the same lines: "lines" holds them whole, "rows" cuts them into one
        // value per field.
        for (std::size_t i = 0; i < ent.Zeilen; ++i) {
            p << (i ? ", [" : "[");
            const std::string_view zeile = modell.Zeile(ent, i);
            for (std::size_t f = 0; f < felder.size(); ++f) {
                FeldText(zeile, felder[f], unterstrich, value);
                p << (f ? ", " : "");
                p.Json(value);
            }
            p << ']';
            p.Row();
        }
        p << "]}";
    }
    // An empty model gives "[]", as no line break was written after the opening bracket.
    p << (modell.Anzahl() == 0 ? "]\n" : "\n]\n");
}

// Here e counts from 0, while --csv counts from 1; it must name an existing entity.
void SchreibeCsv(std::ostream& out, TAdisModell& modell, std::size_t e, char trenner,
                 bool unterstrich) {
    TPuffer p(out);
    const TEntitaet& ent = modell.Entitaet(e);
    const auto felder = modell.Felder(ent);
    // Written past Csv(), which would take the three bytes for Windows-1252 characters and convert
    // them.
    p << "\xEF\xBB\xBF";  // so that spreadsheet programs take it as UTF-8
    for (std::size_t f = 0; f < felder.size(); ++f) {
        if (f) p << trenner;
        p.Csv(felder[f].Nummer, trenner);
    }
    p << "\r\n";
    std::string value;
    // An entity without data lines leaves just the heading row of item numbers.
    for (std::size_t i = 0; i < ent.Zeilen; ++i) {
        const std::string_view zeile = modell.Zeile(ent, i);
        for (std::size_t f = 0; f < felder.size(); ++f) {
            if (f) p << trenner;
            FeldText(zeile, felder[f], unterstrich, value);
            p.Csv(value, trenner);
        }
        p << "\r\n";
        p.Row();
    }
}

void SchreibeUebersicht(std::ostream& out, const TAdisModell& modell) {
    TPuffer p(out);
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        const TEntitaet& ent = modell.Entitaet(e);
        // Counts from 1, so the number shown is the one --csv expects.
        p << static_cast<std::int64_t>(e + 1) << '\t';
        p << Cp1252ToUtf8(ent.Nummer) << '\t';
        p << static_cast<std::int64_t>(ent.Felder) << '\t';
        p << static_cast<std::int64_t>(ent.Zeilen) << '\n';
        p.Row();
    }
}
