/*
 * Writes the statistics of entities as JSON or CSV, with all text turned into UTF-8. Entitaet is
 * called once per entity and builds its part in puffer_ through Json or Csv before it goes to the
 * stream; Ende must follow the last one. The flag erste_ links the calls: it decides on the
 * opening bracket or the CSV header, and lets Ende still write a valid empty result. Values are
 * converted from the file's character set, names and codes from that of their dictionary item.
 */
#include "Talvo_StatistikAusgabe.h"

#include <charconv>
#include <cmath>

#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_Sicht.h"

namespace {

// Expects UTF-8, since bytes from 0x80 on pass through unchanged. Quotes and backslashes get a
// backslash, control characters the four-digit form: a line feed, 0x0A, ends in 000a.
void JsonText(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char c : utf8) {
        // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass for
        // control characters below.
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20) {
            static const char* const kHex = "0123456789abcdef";
            out += "\\u00";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string Utf8(std::string_view bytes, TZeichensatz zeichensatz) {
    std::string text;
    AlsUtf8Anhaengen(text, bytes, zeichensatz);
    return text;
}

const char* ArtName(TStatistikArt art) {
    switch (art) {
        case TStatistikArt::Zahl:
            return "number";
        case TStatistikArt::Datum:
            return "date";
        case TStatistikArt::Keine:
            break;
    }
    return "";
}

// A position value: a number, or for dates the date as text.
std::string LageText(const TFeldStatistik& f, double x, bool komma) {
    // A median or mean between two days has a fraction, so it comes out with its time of day: half
    // a day gives 12:00.
    return f.Art == TStatistikArt::Datum ? DatumText(x) : ZahlText(x, komma);
}

// Dates become quoted strings and numbers stay bare. The numbers keep the decimal point, as JSON
// has no decimal comma.
void JsonLage(std::string& out, const TFeldStatistik& f, double x) {
    if (f.Art == TStatistikArt::Datum) {
        JsonText(out, DatumText(x));
    } else {
        out += ZahlText(x);
    }
}

void CsvFeld(std::string& out, std::string_view text, char trenner) {
    // A cell is quoted just where the separator, a quote or a line break would split it; quotes
    // inside are doubled, so a"b becomes "a""b".
    if (text.find_first_of(std::string{trenner, '"', '\n', '\r'}) == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

// to_chars gives the shortest digits that read back as the same double, whatever the locale.
// Infinity and NaN have no JSON form and become null, in CSV too.
std::string ZahlText(double zahl, bool komma) {
    if (!std::isfinite(zahl)) return "null";
    char text[64];
    const auto [ende, fehler] = std::to_chars(text, text + sizeof text, zahl);
    std::string s(text, fehler == std::errc() ? ende : text);
    if (komma)
        for (char& c : s)
            if (c == '.') c = ',';
    return s;
}

TStatistikSchreiber::TStatistikSchreiber(std::ostream& out, TFormat format, char trenner)
    : out_(out), format_(format), trenner_(trenner) {}

void TStatistikSchreiber::Entitaet(const TEntitaetsSicht& sicht,
                                   const TEntitaetsStatistik& statistik) {
    puffer_.clear();
    if (format_ == TFormat::Json) {
        Json(sicht, statistik);
    } else {
        Csv(sicht, statistik);
    }
    out_ << puffer_;
    // Set after the writing, because Json and Csv read it to know whether they are the first.
    erste_ = false;
}

void TStatistikSchreiber::Ende() {
    if (format_ == TFormat::Json) {
        // With no entity written this gives "[]", otherwise it closes the list that Json opened.
        out_ << (erste_ ? "[" : "\n") << "]\n";
    } else if (erste_) {
        // No entity came, so the header is still missing; the result is a table without rows.
        puffer_.clear();
        CsvKopf();
        out_ << puffer_;
    }
    out_.flush();
}

void TStatistikSchreiber::CsvKopf() {
    // UTF-8 with a byte order mark, as --csv writes for spreadsheets.
    puffer_ += "\xEF\xBB\xBF";
    // The order must match the cells Csv writes one after the other; a column added here needs its
    // cell at the same place there.
    static const char* const kSpalten[] = {
        "entity",         "index",       "item",          "name",  "rows",
        "present",        "missing",     "unknown",       "blank", "distinct",
        "distinct_exact", "kind",        "numbers",       "min",   "max",
        "mean",           "q1",          "median",        "q3",    "quantiles_exact",
        "out_of_range",   "not_fitting", "most_frequent", "codes"};
    bool erste = true;
    for (const char* spalte : kSpalten) {
        if (!erste) puffer_ += trenner_;
        puffer_ += spalte;
        erste = false;
    }
    puffer_ += "\r\n";
}

void TStatistikSchreiber::Json(const TEntitaetsSicht& sicht, const TEntitaetsStatistik& st) {
    std::string& o = puffer_;
    const TZeichensatz datei = sicht.Regel().zeichensatz;
    o += erste_ ? "[\n" : ",\n";
    o += "{\"entity\": ";
    JsonText(o, sicht.Entitaet().Nummer);
    // Counted from 1 in the output, from 0 in the statistics.
    o += ", \"index\": " + std::to_string(st.Entitaet + 1);
    o += ", \"rows\": " + std::to_string(st.Zeilen);
    o += ", \"filtered\": ";
    o += st.Gefiltert ? "true" : "false";
    o += ", \"fields\": [";
    const auto felder = sicht.Felder();
    bool ersteFeld = true;
    for (const TFeldStatistik& f : st.Felder) {
        o += ersteFeld ? "\n  {" : ",\n  {";
        ersteFeld = false;
        // f.Feld is the index among the entity's fields, not the place in st.Felder, which may
        // hold a selection. The view must therefore show the entity the statistics were made for.
        const TLexItem* item = sicht.Item(f.Feld);
        o += "\"item\": ";
        JsonText(o, felder[f.Feld].Nummer);
        o += ", \"name\": ";
        if (item && !item->Name.empty()) {
            JsonText(o, Utf8(item->Name, item->Zeichensatz));
        } else {
            o += "null";
        }
        auto zahl = [&](const char* name, std::uint64_t wert) {
            o += ", \"";
            o += name;
            o += "\": ";
            o += std::to_string(wert);
        };
        zahl("rows", f.Zeilen);
        zahl("present", f.Vorhanden);
        zahl("missing", f.Fehlend);
        zahl("unknown", f.Unbekannt);
        zahl("blank", f.Leer);
        zahl("distinct", f.Verschieden);
        o += ", \"distinct_exact\": ";
        o += f.HaeufigkeitGenau ? "true" : "false";
        o += ", \"most_frequent\": [";
        for (std::size_t i = 0; i < f.Haeufigste.size(); ++i) {
            o += i == 0 ? "{\"value\": " : ", {\"value\": ";
            JsonText(o, Utf8(f.Haeufigste[i].Wert, datei));
            o += ", \"count\": " + std::to_string(f.Haeufigste[i].Anzahl) + "}";
        }
        o += "]";
        zahl("out_of_range", f.AusserhalbBereich);
        zahl("not_fitting", f.Unpassend);
        // HatCodes is set just for fields that have a dictionary item, so item is used here
        // without a test.
        if (f.HatCodes) {
            o += ", \"codes\": [";
            for (std::size_t i = 0; i < f.Codes.size(); ++i) {
                o += i == 0 ? "{\"code\": " : ", {\"code\": ";
                JsonText(o, Utf8(f.Codes[i].Code, item->Zeichensatz));
                o += ", \"meaning\": ";
                JsonText(o, Utf8(f.Codes[i].Bedeutung, item->Zeichensatz));
                o += ", \"count\": " + std::to_string(f.Codes[i].Anzahl) + "}";
            }
            o += "]";
        }
        o += ", \"kind\": ";
        // Also taken by a date field in which no date came: its measures are still 0 and would
        // read as 1970-01-01. The object is closed here, without position and histogram.
        if (f.Art == TStatistikArt::Keine || f.Zahlen == 0) {
            o += "null}";
            continue;
        }
        JsonText(o, ArtName(f.Art));
        zahl("numbers", f.Zahlen);
        auto lage = [&](const char* name, double wert) {
            o += ", \"";
            o += name;
            o += "\": ";
            JsonLage(o, f, wert);
        };
        lage("min", f.Minimum);
        lage("max", f.Maximum);
        lage("mean", f.Mittel);
        lage("q1", f.Q1);
        lage("median", f.Median);
        lage("q3", f.Q3);
        o += ", \"quantiles_exact\": ";
        o += f.LageGenau ? "true" : "false";
        o += ", \"histogram\": [";
        // Bounds go through JsonLage as well, so a date field's classes run from date to date.
        for (std::size_t i = 0; i < f.Histogramm.size(); ++i) {
            o += i == 0 ? "{\"from\": " : ", {\"from\": ";
            JsonLage(o, f, f.Histogramm[i].Von);
            o += ", \"to\": ";
            JsonLage(o, f, f.Histogramm[i].Bis);
            o += ", \"count\": " + std::to_string(f.Histogramm[i].Anzahl) + "}";
        }
        o += "]}";
    }
    o += "]}";
}

// Writes one line per field, repeating the entity in each. A stopped or failed calculation has no
// fields and so adds no lines, though the header is written if this is the first entity.
void TStatistikSchreiber::Csv(const TEntitaetsSicht& sicht, const TEntitaetsStatistik& st) {
    if (erste_) CsvKopf();
    std::string& o = puffer_;
    const TZeichensatz datei = sicht.Regel().zeichensatz;
    // Spreadsheets set to a decimal comma usually separate cells by semicolons, so 0.5 becomes 0,5
    // there; with other separators the point stays.
    const bool komma = trenner_ == ';';
    const auto felder = sicht.Felder();
    for (const TFeldStatistik& f : st.Felder) {
        const TLexItem* item = sicht.Item(f.Feld);
        // Puts a separator after each cell, which is why the last cell of the line is written by
        // CsvFeld directly.
        auto spalte = [&](std::string_view text) {
            CsvFeld(o, text, trenner_);
            o += trenner_;
        };
        spalte(sicht.Entitaet().Nummer);
        spalte(std::to_string(st.Entitaet + 1));
        spalte(felder[f.Feld].Nummer);
        spalte(item ? Utf8(item->Name, item->Zeichensatz) : std::string());
        for (const std::uint64_t n :
             {f.Zeilen, f.Vorhanden, f.Fehlend, f.Unbekannt, f.Leer, f.Verschieden})
            spalte(std::to_string(n));
        spalte(f.HaeufigkeitGenau ? "true" : "false");
        // Without numbers or dates the cells are written empty rather than left out, so that the
        // later columns keep their places.
        const bool lage = f.Art != TStatistikArt::Keine && f.Zahlen != 0;
        spalte(lage ? ArtName(f.Art) : "");
        spalte(lage ? std::to_string(f.Zahlen) : "");
        for (const double x : {f.Minimum, f.Maximum, f.Mittel, f.Q1, f.Median, f.Q3})
            spalte(lage ? LageText(f, x, komma) : "");
        spalte(lage ? (f.LageGenau ? "true" : "false") : "");
        spalte(std::to_string(f.AusserhalbBereich));
        spalte(std::to_string(f.Unpassend));
        // The lists as "value=count", separated by " | ".
        std::string liste;
        for (const TWertAnzahl& w : f.Haeufigste) {
            if (!liste.empty()) liste += " | ";
            // Gives for example "A=12 | B=3"; the list is one cell, and CsvFeld quotes it as a
            // whole where a value contains the separator.
            liste += Utf8(w.Wert, datei) + "=" + std::to_string(w.Anzahl);
        }
        spalte(liste);
        liste.clear();
        // Codes is empty for a field without a code set, so a null item is not touched here.
        for (const TCodeAnzahl& c : f.Codes) {
            if (!liste.empty()) liste += " | ";
            liste += Utf8(c.Code, item->Zeichensatz) + "=" + std::to_string(c.Anzahl);
        }
        CsvFeld(o, liste, trenner_);
        o += "\r\n";
    }
}
