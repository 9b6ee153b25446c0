#include "Talvo_Schreiber.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "Cp1252.h"
#include "Talvo_Aufbereitung.h"
#include "Talvo_FeldText.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "TextRoutines.h"

namespace {

// Output is gathered in a buffer and written in large pieces: a stream
// operation per character would make exporting gigabytes take minutes.
class TPuffer {
  public:
    explicit TPuffer(std::ostream& out) : out_(out) {}
    ~TPuffer() { Flush(); }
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
        if (utf8_.find_first_of(special, 0, sizeof special) == std::string::npos) {
            text_ += utf8_;
            return;
        }
        text_ += '"';
        for (const char c : utf8_) {
            if (c == '"') text_ += '"';
            text_ += c;
        }
        text_ += '"';
    }
    // Writes out what has gathered once it is large.
    void Row() {
        if (text_.size() >= kFlushAt) Flush();
    }
    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

  private:
    static bool Escaped(char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    }

    static constexpr std::size_t kFlushAt = 1 << 16;
    std::ostream& out_;
    std::string text_;
    std::string utf8_;
};

// The dictionary's entries for the fields of one entity, looked up once
// rather than for every cell; the storage is kept from entity to entity.
class TItems {
  public:
    void Fuer(std::span<const TAnzeigeObj> felder, const TLexikon* lexikon) {
        items_.clear();
        for (const TAnzeigeObj& feld : felder)
            items_.push_back(lexikon ? lexikon->Item(feld.Nummer) : nullptr);
    }
    [[nodiscard]] const TLexItem* operator[](std::size_t f) const { return items_[f]; }

  private:
    std::vector<const TLexItem*> items_;
};

// A dictionary text as JSON: null where the dictionary has none.
void JsonText(TPuffer& p, std::string_view text) {
    if (text.empty()) {
        p << "null";
    } else {
        p.Json(text);
    }
}

// The dictionary's part of a field object. codes gathers a code set sorted,
// so that the output does not depend on the order of a hash table.
void JsonItem(TPuffer& p, const TLexItem* item,
              std::vector<std::pair<std::string_view, std::string_view>>& codes) {
    p << ", \"name\": ";
    JsonText(p, item ? item->Name : std::string_view());
    p << ", \"description\": ";
    JsonText(p, item ? item->Beschreibung : std::string_view());
    p << ", \"type\": ";
    JsonText(p, item ? item->Typ : std::string_view());
    p << ", \"unit\": ";
    JsonText(p, item ? item->Format : std::string_view());
    p << ", \"codes\": ";
    if (!item || !item->Codes) {
        p << "null";
        return;
    }
    codes.clear();
    for (const auto& [code, bedeutung] : *item->Codes)
        codes.emplace_back(code, bedeutung.Bedeutung);
    std::sort(codes.begin(), codes.end());
    p << '{';
    for (std::size_t c = 0; c < codes.size(); ++c) {
        p << (c ? ", " : "");
        p.Json(codes[c].first);
        p << ": ";
        JsonText(p, codes[c].second);
    }
    p << '}';
}

constexpr std::size_t kFortschrittAlle = 4096;

// The rows and fields of a part, cut to what the entity has.
struct TBereich {
    std::size_t ersteZeile, zeilen, erstesFeld, felder;
};

TBereich Bereich(TAdisModell& modell, const TExportAusschnitt& teil) {
    const std::size_t n = teil.sicht.Anzahl();
    const std::size_t f = modell.Felder(*teil.sicht.entitaet).size();
    TBereich b{};
    b.ersteZeile = std::min(teil.ersteZeile, n);
    b.zeilen = std::min(teil.zeilen, n - b.ersteZeile);
    b.erstesFeld = std::min(teil.erstesFeld, f);
    b.felder = std::min(teil.felder, f - b.erstesFeld);
    return b;
}

bool Weiter(const TExportAusschnitt& teil, std::size_t i, std::size_t n) {
    return i % kFortschrittAlle != 0 || !teil.weiter || teil.weiter(i, n);
}

// What the writers keep from entity to entity.
struct TJsonSpeicher {
    std::string value;
    TItems items;
    std::vector<std::pair<std::string_view, std::string_view>> codes;
};

// One entity object of the JSON output; false when stopped.
bool JsonEntitaet(TPuffer& p, TAdisModell& modell, const TExportAusschnitt& teil,
                  const TExportOptionen& optionen, TJsonSpeicher& s) {
    const TEntitaet& ent = *teil.sicht.entitaet;
    const TBereich b = Bereich(modell, teil);
    const auto felder = modell.Felder(ent).subspan(b.erstesFeld, b.felder);
    const TLexikon* const lexikon = optionen.lexikon;
    s.items.Fuer(felder, lexikon);
    std::string& value = s.value;
    p << "{\"entity\": ";
    p.Json(ent.Nummer);
    if (lexikon) {
        const TLexEntitaet* eintrag = lexikon->Entitaet(ent.Nummer);
        p << ", \"name\": ";
        JsonText(p, eintrag ? eintrag->Name : std::string_view());
        p << ", \"description\": ";
        JsonText(p, eintrag ? eintrag->Beschreibung : std::string_view());
    }
    p << ", \"fields\": [";
    for (std::size_t f = 0; f < felder.size(); ++f) {
        const TAnzeigeObj& feld = felder[f];
        p << (f ? ", " : "") << "{\"caption\": ";
        p.Json(FeldTitel(feld));
        p << ", \"item\": ";
        p.Json(feld.Nummer);
        p << ", \"length\": " << std::int64_t{feld.Laenge}
          << ", \"decimals\": " << std::int64_t{feld.Nachkomma}
          << ", \"position\": " << feld.Position;
        if (lexikon) JsonItem(p, s.items[f], s.codes);
        p << '}';
        p.Row();
    }
    // Lines, then rows: a line is read twice rather than all rows kept.
    p << "], \"lines\": [";
    for (std::size_t i = 0; i < b.zeilen; ++i) {
        if (!Weiter(teil, i, 2 * b.zeilen)) return false;
        p << (i ? ", " : "");
        p.Json(modell.Zeile(ent, teil.sicht.Zeile(b.ersteZeile + i)));
        p.Row();
    }
    p << "], \"rows\": [";
    for (std::size_t i = 0; i < b.zeilen; ++i) {
        if (!Weiter(teil, b.zeilen + i, 2 * b.zeilen)) return false;
        p << (i ? ", [" : "[");
        const std::string_view zeile = modell.Zeile(ent, teil.sicht.Zeile(b.ersteZeile + i));
        for (std::size_t f = 0; f < felder.size(); ++f) {
            p << (f ? ", " : "");
            if (!optionen.aufbereitet) {
                FeldText(zeile, felder[f], optionen.unterstrich, value);
                p.Json(value);
                continue;
            }
            const std::string_view roh = CopyText(zeile, felder[f].Position, felder[f].Laenge);
            switch (Aufbereiten(roh, felder[f], s.items[f], TAufbereitungsZiel::Json, value).Art) {
                case TWertArt::Leer:
                    p << "null";
                    break;
                case TWertArt::Zahl:
                    p << std::string_view(value);  // digits, sign and point only
                    break;
                default:
                    // As the viewer shows a prepared value with blanks made visible.
                    if (optionen.unterstrich) std::replace(value.begin(), value.end(), ' ', '_');
                    p.Json(value);
            }
        }
        p << ']';
        p.Row();
    }
    p << "]}";
    return true;
}

}  // namespace

void SchreibeJson(std::ostream& out, TAdisModell& modell, const TExportOptionen& optionen) {
    TPuffer p(out);
    TJsonSpeicher speicher;
    p << '[';
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        p << (e ? ",\n" : "\n");
        TExportAusschnitt teil;
        teil.sicht.entitaet = &modell.Entitaet(e);
        JsonEntitaet(p, modell, teil, optionen, speicher);
    }
    p << (modell.Anzahl() == 0 ? "]\n" : "\n]\n");
}

bool SchreibeJson(std::ostream& out, TAdisModell& modell, const TExportAusschnitt& teil,
                  const TExportOptionen& optionen) {
    TPuffer p(out);
    TJsonSpeicher speicher;
    p << "[\n";
    if (!JsonEntitaet(p, modell, teil, optionen, speicher)) return false;
    p << "\n]\n";
    return true;
}

void SchreibeCsv(std::ostream& out, TAdisModell& modell, std::size_t e, char trenner,
                 const TExportOptionen& optionen) {
    TExportAusschnitt teil;
    teil.sicht.entitaet = &modell.Entitaet(e);
    SchreibeCsv(out, modell, teil, trenner, optionen);
}

bool SchreibeCsv(std::ostream& out, TAdisModell& modell, const TExportAusschnitt& teil,
                 char trenner, const TExportOptionen& optionen) {
    TPuffer p(out);
    const TEntitaet& ent = *teil.sicht.entitaet;
    const TBereich b = Bereich(modell, teil);
    const auto felder = modell.Felder(ent).subspan(b.erstesFeld, b.felder);
    TItems items;
    items.Fuer(felder, optionen.lexikon);
    std::string value;
    p << "\xEF\xBB\xBF";  // so that spreadsheet programs take it as UTF-8
    for (std::size_t f = 0; f < felder.size(); ++f) {
        if (f) p << trenner;
        // "800105 Nummer der Kalbung", the number alone where there is no name.
        value = felder[f].Nummer;
        if (items[f] && !items[f]->Name.empty()) value.append(" ").append(items[f]->Name);
        p.Csv(value, trenner);
    }
    p << "\r\n";
    const TAufbereitungsZiel ziel = CsvZiel(trenner);
    for (std::size_t i = 0; i < b.zeilen; ++i) {
        if (!Weiter(teil, i, b.zeilen)) return false;
        const std::string_view zeile = modell.Zeile(ent, teil.sicht.Zeile(b.ersteZeile + i));
        for (std::size_t f = 0; f < felder.size(); ++f) {
            if (f) p << trenner;
            if (optionen.aufbereitet) {
                Aufbereiten(CopyText(zeile, felder[f].Position, felder[f].Laenge), felder[f],
                            items[f], ziel, value);
                if (optionen.unterstrich) std::replace(value.begin(), value.end(), ' ', '_');
            } else {
                FeldText(zeile, felder[f], optionen.unterstrich, value);
            }
            p.Csv(value, trenner);
        }
        p << "\r\n";
        p.Row();
    }
    return true;
}

void SchreibeUebersicht(std::ostream& out, const TAdisModell& modell) {
    TPuffer p(out);
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        const TEntitaet& ent = modell.Entitaet(e);
        p << static_cast<std::int64_t>(e + 1) << '\t';
        p << Cp1252ToUtf8(ent.Nummer) << '\t';
        p << static_cast<std::int64_t>(ent.Felder) << '\t';
        p << static_cast<std::int64_t>(ent.Zeilen) << '\n';
        p.Row();
    }
}
