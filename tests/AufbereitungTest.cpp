#include <gtest/gtest.h>

#include <string>

#include "Talvo_Aufbereitung.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"

namespace {

using Z = TAufbereitungsZiel;
using A = TWertArt;

enum class I {
    Keins,
    Zahl,
    Text,
    Benannt,
    Datum8,
    Datum6,
    Zeit6,
    Zeit4,
    Code,
    CodeZahl,
    CodeFremd
};

struct AufbereitungCase {
    const char* roh;
    int nachkomma;  // the file's decimal places
    I item;
    Z ziel;
    const char* text;
    A art;
    const char* fehler;  // "" where the value fits
};

TLexItem MachItem(I art, const TCodeverzeichnis& codes) {
    TLexItem item;
    switch (art) {
        case I::Keins:
        case I::Benannt:
            break;
        case I::Zahl:
            item.Typ = "N";
            break;
        case I::Text:
            item.Typ = "AN";
            break;
        case I::Datum8:
            item.Typ = "N", item.Format = "CCYYMMDD";
            break;
        case I::Datum6:
            item.Typ = "AN", item.Format = "YYMMDD";
            break;
        case I::Zeit6:
            item.Typ = "N", item.Format = "hhmmss";
            break;
        case I::Zeit4:
            item.Typ = "N", item.Format = "hhmm";
            break;
        case I::Code:
        case I::CodeZahl:
            item.Typ = art == I::Code ? "AN" : "N";
            item.HatCodes = true, item.Codes = &codes;
            break;
        case I::CodeFremd:  // its code set is not in the dictionary
            item.Typ = "AN", item.HatCodes = true;
            break;
    }
    if (art == I::Benannt) item.Name = "Gewicht";
    return item;
}

TEST(Aufbereitung, Regeln) {
    const TCodeverzeichnis codes = {
        {"ET", {"Aus Embryotransfer", "deu"}}, {"01", {"Holstein", "deu"}}, {"NS", {"", ""}}};
    const char* keineZahl = "Keine Zahl";
    const char* keinDatum = "Kein gültiges Datum";
    const char* keineZeit = "Keine gültige Uhrzeit";
    const char* keinCode = "Code nicht im Codeverzeichnis";
    const AufbereitungCase cases[] = {
        // No value.
        {"???", 2, I::Keins, Z::Anzeige, "", A::Leer, ""},
        {"     ", 0, I::Text, Z::Anzeige, "", A::Leer, ""},
        {" ?? ", 0, I::Datum8, Z::Json, "", A::Leer, ""},
        {"", 2, I::Zahl, Z::Anzeige, "", A::Leer, ""},
        // Dates and times, whatever the type; before the numeric rule.
        {"20131105", 0, I::Datum8, Z::Anzeige, "05.11.2013", A::Datum, ""},
        {" 131105 ", 0, I::Datum6, Z::Anzeige, "05.11.13", A::Datum, ""},
        {"20000229", 0, I::Datum8, Z::Anzeige, "29.02.2000", A::Datum, ""},
        {"19000229", 0, I::Datum8, Z::Anzeige, "19000229", A::Text, keinDatum},
        {"20131305", 0, I::Datum8, Z::Anzeige, "20131305", A::Text, keinDatum},
        {"2013A105", 0, I::Datum8, Z::Anzeige, "2013A105", A::Text, keinDatum},
        {"20131100", 0, I::Datum8, Z::Anzeige, "20131100", A::Text, keinDatum},
        {"1311050", 0, I::Datum6, Z::Anzeige, "1311050", A::Text, keinDatum},
        {"202246", 0, I::Zeit6, Z::Anzeige, "20:22:46", A::Zeit, ""},
        {"2022", 0, I::Zeit4, Z::Anzeige, "20:22", A::Zeit, ""},
        {"240000", 0, I::Zeit6, Z::Anzeige, "240000", A::Text, keineZeit},
        {"2060", 0, I::Zeit4, Z::Anzeige, "2060", A::Text, keineZeit},
        {"20131105 ", 2, I::Datum8, Z::Json, "20131105 ", A::Datum, ""},
        {"202246", 0, I::Zeit6, Z::AnzeigePunkt, "20:22:46", A::Zeit, ""},
        // Numbers with the file's decimal places.
        {"00325", 2, I::Zahl, Z::Anzeige, "3,25", A::Zahl, ""},
        {"-0012", 1, I::Zahl, Z::Anzeige, "-1,2", A::Zahl, ""},
        {"5", 2, I::Zahl, Z::Anzeige, "0,05", A::Zahl, ""},
        {"00000", 0, I::Zahl, Z::Anzeige, "0", A::Zahl, ""},
        {"+0012", 0, I::Zahl, Z::Anzeige, "12", A::Zahl, ""},
        {" -000 ", 2, I::Zahl, Z::Anzeige, "0,00", A::Zahl, ""},
        {"  120", 1, I::Zahl, Z::Anzeige, "12,0", A::Zahl, ""},
        {"00325", 2, I::Zahl, Z::Json, "3.25", A::Zahl, ""},
        {"-0012", 1, I::Zahl, Z::Json, "-1.2", A::Zahl, ""},
        {"5", 2, I::Zahl, Z::Json, "0.05", A::Zahl, ""},
        {"00325", 2, I::Zahl, Z::AnzeigePunkt, "3.25", A::Zahl, ""},
        {"12A ", 0, I::Zahl, Z::Anzeige, "12A ", A::Text, keineZahl},
        {"- 12", 0, I::Zahl, Z::Json, "- 12", A::Text, keineZahl},
        {"3,25", 2, I::Zahl, Z::Anzeige, "3,25", A::Text, keineZahl},
        // Without a definition the file's decimal places decide.
        {"00325", 2, I::Keins, Z::Anzeige, "3,25", A::Zahl, ""},
        {" -05 ", 1, I::Benannt, Z::Json, "-0.5", A::Zahl, ""},
        {"00325", 0, I::Keins, Z::Json, "00325", A::Text, ""},
        {"12AB ", 2, I::Keins, Z::Anzeige, "12AB ", A::Text, ""},
        {"00325", 2, I::Text, Z::Anzeige, "00325", A::Text, ""},
        // Codes: with their meaning where shown, as in the file in JSON.
        {"ET  ", 0, I::Code, Z::Anzeige, "ET \x96 Aus Embryotransfer", A::Code, ""},
        {"ET  ", 0, I::Code, Z::AnzeigePunkt, "ET \x96 Aus Embryotransfer", A::Code, ""},
        {"ET  ", 0, I::Code, Z::Json, "ET  ", A::Code, ""},
        {"01", 2, I::CodeZahl, Z::Anzeige, "01 \x96 Holstein", A::Code, ""},
        {"01", 2, I::CodeZahl, Z::Json, "01", A::Code, ""},
        {"NS", 0, I::Code, Z::Anzeige, "NS", A::Code, ""},
        {"XX ", 0, I::Code, Z::Anzeige, "XX ", A::Text, keinCode},
        {"XX ", 0, I::CodeFremd, Z::Anzeige, "XX ", A::Text, ""},
        // Anything else as in the file.
        {" A C  ", 0, I::Text, Z::Anzeige, " A C  ", A::Text, ""},
        {"Kuh", 3, I::Keins, Z::Json, "Kuh", A::Text, ""},
    };
    std::string text = "alter Inhalt";
    TAnzeigeObj feld;
    for (const AufbereitungCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.roh + "\" " + std::to_string(c.nachkomma) + " item " +
                     std::to_string(static_cast<int>(c.item)) + " ziel " +
                     std::to_string(static_cast<int>(c.ziel)));
        feld.Nachkomma = c.nachkomma;
        const TLexItem item = MachItem(c.item, codes);
        const TAufbereitet a =
            Aufbereiten(c.roh, feld, c.item == I::Keins ? nullptr : &item, c.ziel, text);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(a.Art, c.art);
        EXPECT_EQ(a.Fehler, c.fehler);
        EXPECT_EQ(a.Gueltig(), std::string_view(c.fehler).empty());
    }
}

TEST(Aufbereitung, CsvZiel) {
    EXPECT_EQ(CsvZiel(';'), TAufbereitungsZiel::Anzeige);
    EXPECT_EQ(CsvZiel(','), TAufbereitungsZiel::AnzeigePunkt);
    EXPECT_EQ(CsvZiel('\t'), TAufbereitungsZiel::AnzeigePunkt);
}

}  // namespace
