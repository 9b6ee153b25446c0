/*
 * Turns the view of an entity into JSON, CSV or a tab-separated list, written through a buffer
 * over the caller's stream. Bereich first cuts the requested rectangle to the view, then the row
 * loops ask Weiter about a stop and fetch each line with Lies. A false from either ends the writer
 * at once, with the text so far left unclosed. Both SchreibeJson overloads go through
 * JsonEntitaet, while SchreibeCsv chains the byte order mark, SchreibeCsvKopf and
 * SchreibeCsvZeilen. Cells go out as raw bytes, or through Zellwert by a copy of the view's rule
 * whose form is set for the output.
 */
#include "Talvo_Schreiber.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "TArbeit.h"
#include "Talvo_Aufbereitung.h"
#include "Talvo_AusgabePuffer.h"
#include "Talvo_Bericht.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_ZeilenLeser.h"
#include "Talvo_Zellausgabe.h"
#include "Zeichensatz.h"

namespace {

using TPuffer = TAusgabePuffer;

// A dictionary text as JSON: null where the dictionary has none.
void JsonText(TPuffer& p, std::string_view text, TZeichensatz zeichensatz) {
    if (text.empty()) {
        p << "null";
    } else {
        p.Json(text, zeichensatz);
    }
}

// The dictionary's part of a field object. codes gathers a code set sorted,
// so that the output does not depend on the order of a hash table.
void JsonItem(TPuffer& p, const TLexItem* item,
              std::vector<std::pair<std::string_view, std::string_view>>& codes,
              TZeichensatz zeichensatz) {
    p << ", \"name\": ";
    JsonText(p, item ? item->Name : std::string_view(), zeichensatz);
    p << ", \"description\": ";
    JsonText(p, item ? item->Beschreibung : std::string_view(), zeichensatz);
    p << ", \"type\": ";
    JsonText(p, item ? item->Typ : std::string_view(), zeichensatz);
    p << ", \"unit\": ";
    JsonText(p, item ? item->Format : std::string_view(), zeichensatz);
    p << ", \"codes\": ";
    // A field without a code set gives null, a set that is there but has no entries gives {}.
    if (!item || !item->Codes) {
        p << "null";
        return;
    }
    // The vector is the caller's and serves field after field, so what the last field left must go
    // first. It holds views, not copies of the texts.
    codes.clear();
    for (const auto& [code, bedeutung] : *item->Codes)
        codes.emplace_back(code, bedeutung.Bedeutung);
    // Pairs compare by code first and as text, so "10" comes before "9".
    std::sort(codes.begin(), codes.end());
    p << '{';
    for (std::size_t c = 0; c < codes.size(); ++c) {
        p << (c ? ", " : "");
        p.Json(codes[c].first, zeichensatz);
        p << ": ";
        JsonText(p, codes[c].second, zeichensatz);
    }
    p << '}';
}

constexpr std::size_t kFortschrittAlle = 4096;

// The rows and fields of a part, cut to what the view has.
TSichtBereich Bereich(const TExportAusschnitt& teil) {
    const TEntitaetsSicht& sicht = *teil.sicht;
    const std::size_t n = sicht.Zeilen(), f = sicht.Felder().size();
    TSichtBereich b;
    // The start is cut before the count, so that n - b.ersteZeile cannot wrap below zero. With n =
    // 100, a request for 50 rows from 90 gives 10 rows from 90, and one from 120 gives 0 rows from
    // 100.
    b.ersteZeile = std::min(teil.bereich.ersteZeile, n);
    b.zeilen = std::min(teil.bereich.zeilen, n - b.ersteZeile);
    b.erstesFeld = std::min(teil.bereich.erstesFeld, f);
    b.felder = std::min(teil.bereich.felder, f - b.erstesFeld);
    return b;
}

bool Weiter(TArbeit* arbeit, std::size_t i, std::size_t n) {
    // The work is asked at 0, 4096, 8192 and so on; between them the answer is true without a
    // call, so a stop takes effect at the next multiple. Without a work nothing can stop the
    // writer.
    return i % kFortschrittAlle != 0 || !arbeit || arbeit->Weiter(i, n);
}

// Row i of the view, or false where it cannot be read back: the output must
// not look complete then.
bool Lies(const TEntitaetsSicht& sicht, std::size_t i, TWertzeile& zeile) {
    zeile = sicht.Zeile(i);
    // An empty line alone is no failure: it counts while the reader still says Lesbar. In a view
    // without a reader it counts as unreadable.
    return !zeile.Empty() || (sicht.Leser() && sicht.Leser()->Lesbar());
}

// What the writers keep from entity to entity.
struct TJsonSpeicher {
    std::string value;
    std::vector<std::pair<std::string_view, std::string_view>> codes;
};

// One entity object of the JSON output; false when stopped or unreadable.
bool JsonEntitaet(TPuffer& p, const TExportAusschnitt& teil, TJsonSpeicher& s, std::size_t fertig,
                  std::size_t gesamt) {
    const TEntitaetsSicht& sicht = *teil.sicht;
    const TEntitaet& ent = sicht.Entitaet();
    const TSichtBereich b = Bereich(teil);
    const auto felder = sicht.Felder().subspan(b.erstesFeld, b.felder);
    const TLexikon* const lexikon = sicht.Lexikon();
    // Two character sets meet in one object: numbers, captions and cells are in the file's, names
    // and descriptions in the dictionary's. Each text must be passed with its own.
    const TZeichensatz datei = sicht.Regel().zeichensatz;
    const TZeichensatz lexikonZs = LexikonZeichensatz(lexikon);
    // A copy, since the form is changed here and the view's rule must stay as it is.
    TZellRegel regel = sicht.Regel();
    regel.form = TAufbereitungsForm::Json;
    // Raw cells need no dictionary entry.
    const bool roh = !regel.aufbereitet && !regel.unterstrich;
    std::string& value = s.value;
    p << "{\"entity\": ";
    p.Json(ent.Nummer, datei);
    // Without a dictionary the keys name and description are left out; with one that lacks the
    // entity they are there as null.
    if (lexikon) {
        const TLexEntitaet* eintrag = lexikon->Entitaet(ent.Nummer);
        p << ", \"name\": ";
        JsonText(p, eintrag ? eintrag->Name : std::string_view(), lexikonZs);
        p << ", \"description\": ";
        JsonText(p, eintrag ? eintrag->Beschreibung : std::string_view(), lexikonZs);
    }
    p << ", \"fields\": [";
    for (std::size_t f = 0; f < felder.size(); ++f) {
        const TAnzeigeObj& feld = felder[f];
        p << (f ? ", " : "") << "{\"caption\": ";
        p.Json(FeldTitel(feld), datei);
        p << ", \"item\": ";
        p.Json(FeldKennung(feld), datei);
        p << ", \"length\": " << std::int64_t{feld.Laenge}
          << ", \"decimals\": " << std::int64_t{feld.Nachkomma}
          << ", \"position\": " << feld.Position;
        // felder starts at b.erstesFeld, but Item and Schluessel count from the entity's first
        // field: with erstesFeld = 3, felder[0] belongs to Item(3).
        if (lexikon) JsonItem(p, sicht.Item(b.erstesFeld + f), s.codes, lexikonZs);
        p << '}';
        p.Zeile();
    }
    // Lines, then rows: a line is read twice rather than all rows kept.
    p << "], \"lines\": [";
    TWertzeile zeile;
    for (std::size_t i = 0; i < b.zeilen; ++i) {
        if (!Weiter(teil.arbeit, fertig + i, gesamt)) return false;
        if (!Lies(sicht, b.ersteZeile + i, zeile)) return false;
        p << (i ? ", " : "");
        p.Json(zeile.Bytes(), datei);
        p.Zeile();
    }
    p << "], \"rows\": [";
    for (std::size_t i = 0; i < b.zeilen; ++i) {
        // The second pass counts on from the first. With fertig = 40 and 10 rows, the lines report
        // from 40 to 49 and the rows from 50 to 59.
        if (!Weiter(teil.arbeit, fertig + b.zeilen + i, gesamt)) return false;
        if (!Lies(sicht, b.ersteZeile + i, zeile)) return false;
        p << (i ? ", [" : "[");
        for (std::size_t f = 0; f < felder.size(); ++f) {
            if (f) p << std::string_view(", ");
            if (roh) {
                p.Json(FeldBytes(zeile, felder[f]), datei);
                continue;
            }
            const TZellwert w = Zellwert(zeile, felder[f], sicht.Item(b.erstesFeld + f), regel,
                                         value, sicht.Schluessel(b.erstesFeld + f));
            JsonZelle(p, w.art, regel, w.text);
        }
        p << ']';
        p.Zeile();
    }
    p << "]}";
    return true;
}

}  // namespace

TZeichensatz LexikonZeichensatz(const TLexikon* lexikon) {
    // Null is allowed, so that callers need not check for a dictionary before they ask.
    return lexikon ? lexikon->Zeichensatz() : TZeichensatz::Cp1252;
}

bool SchreibeJson(std::ostream& out, const TEntitaetsSicht& vorlage, TArbeit* arbeit) {
    TPuffer p(out);
    TJsonSpeicher speicher;
    const TAdisModell& modell = vorlage.Modell();
    // Zeige moves this copy from entity to entity; vorlage keeps showing the one it had.
    TEntitaetsSicht sicht = vorlage;
    // Progress counts every line twice, as it is written twice.
    std::size_t gesamt = 0, fertig = 0;
    // Entities of 3 and 5 lines give 2 * 3 + 2 * 5 = 16.
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) gesamt += 2 * modell.Zeilen(e);
    p << '[';
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        p << (e ? ",\n" : "\n");
        sicht.Zeige(e);
        TExportAusschnitt teil;
        teil.sicht = &sicht;
        teil.arbeit = arbeit;
        if (!JsonEntitaet(p, teil, speicher, fertig, gesamt)) return false;
        // Must match the two passes JsonEntitaet made over all rows of the entity, or the next one
        // would report from a wrong position.
        fertig += 2 * sicht.Zeilen();
    }
    // A model without entities gives "[]" on one line, as no line break was written after the
    // bracket.
    p << (modell.Anzahl() == 0 ? "]\n" : "\n]\n");
    return true;
}

bool SchreibeJson(std::ostream& out, const TExportAusschnitt& teil) {
    TPuffer p(out);
    TJsonSpeicher speicher;
    p << "[\n";
    // The cut count, not the requested one: if 50 rows are asked for and 10 exist, the total is 20
    // and progress can reach its end.
    const std::size_t zeilen = Bereich(teil).zeilen;
    if (!JsonEntitaet(p, teil, speicher, 0, 2 * zeilen)) return false;
    p << "\n]\n";
    return true;
}

bool SchreibeCsv(std::ostream& out, const TExportAusschnitt& teil, char trenner) {
    TPuffer p(out);
    // Must come before all other output. SchreibeCsvKopf does not write it, so whoever calls the
    // parts singly has to.
    p << kBom;
    SchreibeCsvKopf(p, teil, trenner);
    // The header is out by now, so false can leave a file with a header and some of its rows.
    return SchreibeCsvZeilen(p, teil, trenner);
}

void SchreibeCsvKopf(TAusgabePuffer& p, const TExportAusschnitt& teil, char trenner) {
    const TEntitaetsSicht& sicht = *teil.sicht;
    const TSichtBereich b = Bereich(teil);
    const auto felder = sicht.Felder().subspan(b.erstesFeld, b.felder);
    const TZeichensatz datei = sicht.Regel().zeichensatz;
    const TZeichensatz lexikonZs = LexikonZeichensatz(sicht.Lexikon());
    std::string value;
    for (std::size_t f = 0; f < felder.size(); ++f) {
        if (f) p << trenner;
        // "800105 Nummer der Kalbung", the number alone where there is no name.
        value.clear();
        // Number and name may be in different character sets, so both are brought to UTF-8 while
        // they are joined, and Csv is then told Utf8 rather than the file's set.
        AlsUtf8Anhaengen(value, FeldKennung(felder[f]), datei);
        const TLexItem* item = sicht.Item(b.erstesFeld + f);
        if (item && !item->Name.empty()) {
            value += ' ';
            AlsUtf8Anhaengen(value, item->Name, lexikonZs);
        }
        p.Csv(value, trenner, TZeichensatz::Utf8);
    }
    p << "\r\n";
}

void SchreibeCsvZeile(TAusgabePuffer& p, const TWertzeile& zeile, const TExportAusschnitt& teil,
                      const TZellRegel& regel, char trenner, std::string& value) {
    const TEntitaetsSicht& sicht = *teil.sicht;
    // The same cut as in Bereich, for the fields alone: the line comes from the caller, and the
    // rows of teil are not looked at.
    const std::size_t erstes = std::min(teil.bereich.erstesFeld, sicht.Felder().size());
    const auto felder = sicht.Felder().subspan(
        erstes, std::min(teil.bereich.felder, sicht.Felder().size() - erstes));
    // Raw cells need no dictionary entry.
    const bool roh = !regel.aufbereitet && !regel.unterstrich;
    for (std::size_t f = 0; f < felder.size(); ++f) {
        if (f) p << trenner;
        // The cell is written before value goes to Zellwert again for the next one, as its text
        // may lie there.
        p.Csv(roh ? FeldBytes(zeile, felder[f])
                  : Zellwert(zeile, felder[f], sicht.Item(erstes + f), regel, value,
                             sicht.Schluessel(erstes + f))
                        .text,
              trenner, regel.zeichensatz);
    }
    p << "\r\n";
}

bool SchreibeCsvZeilen(TAusgabePuffer& p, const TExportAusschnitt& teil, char trenner) {
    const TEntitaetsSicht& sicht = *teil.sicht;
    const TSichtBereich b = Bereich(teil);
    TZellRegel regel = sicht.Regel();
    // Set before the loop, because SchreibeCsvZeile takes the form as it finds it.
    regel.form = CsvForm(trenner);
    std::string value;
    TWertzeile zeile;
    for (std::size_t i = 0; i < b.zeilen; ++i) {
        // Each row is read once here, so the total is b.zeilen and not twice that as for JSON.
        if (!Weiter(teil.arbeit, i, b.zeilen)) return false;
        if (!Lies(sicht, b.ersteZeile + i, zeile)) return false;
        SchreibeCsvZeile(p, zeile, teil, regel, trenner, value);
        p.Zeile();
    }
    return true;
}

void SchreibeUebersicht(std::ostream& out, const TAdisModell& modell) {
    TPuffer p(out);
    std::string nummer;
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        const TEntitaet& ent = modell.Entitaet(e);
        // Entities are counted from 0 inside and shown from 1.
        p << static_cast<std::int64_t>(e + 1) << '\t';
        // Control characters escaped: a line per entity, whatever its number.
        nummer.clear();
        // Converted first, so that SichtbarerName gets UTF-8 and not bytes in the file's character
        // set.
        AlsUtf8Anhaengen(nummer, ent.Nummer, modell.Stand().zeichensatz);
        p << std::string_view(SichtbarerName(nummer)) << '\t';
        p << static_cast<std::int64_t>(ent.Felder) << '\t';
        p << static_cast<std::int64_t>(modell.Zeilen(e)) << '\n';
        p.Zeile();
    }
}
