/*
 * Checks how a raw value from a data file becomes the text that is shown or exported, together
 * with its kind and the reason if it does not fit. Most cases are rows of a table: a value, the
 * file's decimal places, a dictionary item and an output form go into Aufbereiten, and text, kind
 * and error are compared. The items are built by hand or loaded from a dictionary written to a
 * scratch file. One test changes the display convention, which the whole program shares, and has
 * to set it back to German for the tests after it. The last test holds the rule for missing and
 * unknown values against the functions that rely on it.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <string>

#include "AnzeigeSitte.h"
#include "LexikonSchreibweisen.h"
#include "Talvo_Aufbereitung.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_LexikonWahl.h"
#include "Talvo_Platzhalter.h"
#include "TestFiles.h"
#include "TextRoutines.h"

namespace {

using Z = TAufbereitungsForm;
using A = TWertArt;
using W = TWertFehler;

// Stands for the dictionary item of a case, so that a table row stays one line; MachItem builds
// the item from it. Keins means that no item is passed at all, while Benannt is an item with a
// name but neither type nor format.
enum class I {
    Keins,
    Zahl,
    Text,
    Benannt,
    Datum8,
    Datum6,
    Zeit6,
    Zeit4,
    DatumTMJ,     // TTMMJJJJ
    Monat,        // ccyymm
    DatumZeit12,  // jjjjmmddhhmm
    DatumZeit14,  // ccyymmddhhmmss
    DatumStunde,  // JJJJMMTTHH
    MinSek,       // mmss
    Jahr,         // JJJJ
    TagMonat,     // MMTT
    Bereich,      // a number from -999,99 to 999,99
    Code,
    CodeZahl,  // numeric, at most 1: codes are not checked against it
    CodeFremd,
    CodeFremdZahl  // numeric, its code set not in the dictionary
};

// One row of the table in Regeln. Kind and error are separate columns because a value can keep its
// kind and still be wrong: a number outside its range stays a number.
struct AufbereitungCase {
    const char* roh;
    int nachkomma;  // the file's decimal places
    I item;
    Z form;
    const char* text;
    A art;
    const char* fehler;  // "" where the value fits
    W grund;
};

// The item keeps only a pointer to codes, so the caller's code set has to live as long as the item
// is used. What a case does not set keeps the default of TLexItem.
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
        case I::DatumTMJ:
            item.Typ = "N", item.Format = "TTMMJJJJ";
            break;
        case I::Monat:
            item.Typ = "N", item.Format = "ccyymm";
            break;
        case I::DatumZeit12:
            item.Typ = "N", item.Format = "jjjjmmddhhmm";
            break;
        case I::DatumZeit14:
            item.Typ = "AN", item.Format = "ccyymmddhhmmss";
            break;
        case I::DatumStunde:
            item.Typ = "N", item.Format = "JJJJMMTTHH";
            break;
        case I::MinSek:
            item.Typ = "N", item.Format = "mmss";
            break;
        case I::Jahr:
            item.Typ = "N", item.Format = "JJJJ";
            break;
        case I::TagMonat:
            item.Typ = "N", item.Format = "MMTT";
            break;
        case I::Bereich:
            // The limits are real values, not digits of the file: they apply after the decimal
            // places have been put in, so -99999 with two places is exactly the minimum.
            item.Typ = "N", item.MinimumWert = -999.99, item.MaximumWert = 999.99;
            break;
        case I::Code:
        case I::CodeZahl:
            item.Typ = art == I::Code ? "AN" : "N";
            item.HatCodes = true, item.Codes = &codes;
            // The maximum of 1 is there to be exceeded: code 03 must pass as the number 3 without
            // a range error.
            if (art == I::CodeZahl) item.MaximumWert = 1;
            break;
        case I::CodeFremd:  // its code set is not in the dictionary
        case I::CodeFremdZahl:
            // HatCodes without Codes is the point of these two: the item says that it is coded,
            // but there is no set to look the value up in.
            item.Typ = art == I::CodeFremd ? "AN" : "N", item.HatCodes = true;
            break;
    }
    if (art == I::Benannt) item.Name = "Gewicht";
    // Derived after the switch, so that each spelling of a format passes through LexZeitformat and
    // no case can forget it.
    item.Zeitformat = LexZeitformat(item.Format);
    return item;
}

// Covers the order in which the rules apply: no value and unknown first, then dates and times,
// then codes, numbers and plain text. An earlier rule wins, so "||||||||" in a date field is
// unknown and not an invalid date.
TEST(Aufbereitung, Regeln) {
    // Three entries have no meaning on purpose. NS and A1 are still accepted as codes and shown
    // alone, but 03 in a numeric item is treated as a number and becomes 3. A value that is not in
    // the set at all, such as XX, is an error.
    const TCodeverzeichnis codes = {{"ET", {"Aus Embryotransfer", "deu"}},
                                    {"01", {"Holstein", "deu"}},
                                    {"NS", {"", ""}},
                                    {"03", {"", ""}},
                                    {"A1", {"", ""}}};
    const char* keineZahl = "Keine Zahl";
    const char* keinDatum = "Kein gültiges Datum";
    const char* keineZeit = "Keine gültige Uhrzeit";
    const char* keinCode = "Code nicht im Codeverzeichnis";
    const char* unterMinimum = "Kleiner als das Minimum laut Datenlexikon";
    const char* ueberMaximum = "Größer als das Maximum laut Datenlexikon";
    // The same digits mean different things with other decimal places. For the range up to 999,99,
    // "1000" is too large with none, but with one place it is 100,0 and fits. Dates are checked
    // against the calendar: 29 February exists in 2000 but not in 1900, which is divisible by 100
    // and not by 400. A value that fails its date, time or number rule is kept as text without the
    // padding blanks. The byte \x96 is the dash of Windows-1252.
    const AufbereitungCase cases[] = {
        // No value.
        {"???", 2, I::Keins, Z::Anzeige, "", A::Leer, "", W::Keiner},
        {"     ", 0, I::Text, Z::Anzeige, "", A::Leer, "", W::Keiner},
        {" ?? ", 0, I::Datum8, Z::Json, "", A::Leer, "", W::Keiner},
        {"", 2, I::Zahl, Z::Anzeige, "", A::Leer, "", W::Keiner},
        // Dates and times, whatever the type; before the numeric rule.
        {"20131105", 0, I::Datum8, Z::Anzeige, "05.11.2013", A::Datum, "", W::Keiner},
        {" 131105 ", 0, I::Datum6, Z::Anzeige, "05.11.13", A::Datum, "", W::Keiner},
        {"20000229", 0, I::Datum8, Z::Anzeige, "29.02.2000", A::Datum, "", W::Keiner},
        {"19000229", 0, I::Datum8, Z::Anzeige, "19000229", A::Text, keinDatum, W::KeinDatum},
        {"20131305", 0, I::Datum8, Z::Anzeige, "20131305", A::Text, keinDatum, W::KeinDatum},
        {"2013A105", 0, I::Datum8, Z::Anzeige, "2013A105", A::Text, keinDatum, W::KeinDatum},
        {"20131100", 0, I::Datum8, Z::Anzeige, "20131100", A::Text, keinDatum, W::KeinDatum},
        {"1311050", 0, I::Datum6, Z::Anzeige, "1311050", A::Text, keinDatum, W::KeinDatum},
        {"202246", 0, I::Zeit6, Z::Anzeige, "20:22:46", A::Zeit, "", W::Keiner},
        {"2022", 0, I::Zeit4, Z::Anzeige, "20:22", A::Zeit, "", W::Keiner},
        {"240000", 0, I::Zeit6, Z::Anzeige, "240000", A::Text, keineZeit, W::KeineZeit},
        {"2060", 0, I::Zeit4, Z::Anzeige, "2060", A::Text, keineZeit, W::KeineZeit},
        {"20131105 ", 2, I::Datum8, Z::Json, "20131105", A::Datum, "", W::Keiner},
        {"202246", 0, I::Zeit6, Z::AnzeigePunkt, "20:22:46", A::Zeit, "", W::Keiner},
        // A "|" only: unknown to the sender, whatever the item.
        {"|", 0, I::Zahl, Z::Anzeige, "", A::Unbekannt, "", W::Keiner},
        {" ||| ", 2, I::Keins, Z::Json, "", A::Unbekannt, "", W::Keiner},
        {"||||||||", 0, I::Datum8, Z::Anzeige, "", A::Unbekannt, "", W::Keiner},
        {"|1", 0, I::Zahl, Z::Anzeige, "|1", A::Text, keineZahl, W::KeineZahl},
        // Other spellings: German order, a date with its time, parts of dates.
        {"31012024", 0, I::DatumTMJ, Z::Anzeige, "31.01.2024", A::Datum, "", W::Keiner},
        {"30022024", 0, I::DatumTMJ, Z::Anzeige, "30022024", A::Text, keinDatum, W::KeinDatum},
        {"202401", 0, I::Monat, Z::Anzeige, "01.2024", A::Datum, "", W::Keiner},
        {"202413", 0, I::Monat, Z::Anzeige, "202413", A::Text, keinDatum, W::KeinDatum},
        {"202401311345", 0, I::DatumZeit12, Z::Anzeige, "31.01.2024 13:45", A::DatumZeit, "",
         W::Keiner},
        {"202401311345", 0, I::DatumZeit12, Z::Json, "202401311345", A::DatumZeit, "", W::Keiner},
        {"202401311375", 0, I::DatumZeit12, Z::Anzeige, "202401311375", A::Text, keineZeit,
         W::KeineZeit},
        {"202402301345", 0, I::DatumZeit12, Z::Anzeige, "202402301345", A::Text, keinDatum,
         W::KeinDatum},
        {"20240131134510", 0, I::DatumZeit14, Z::AnzeigePunkt, "31.01.2024 13:45:10", A::DatumZeit,
         "", W::Keiner},
        {"2024013113451", 0, I::DatumZeit14, Z::Anzeige, "2024013113451", A::Text, keinDatum,
         W::KeinDatum},
        {"2024013107", 0, I::DatumStunde, Z::Anzeige, "31.01.2024 07 Uhr", A::DatumZeit, "",
         W::Keiner},
        {"4559", 0, I::MinSek, Z::Anzeige, "45:59", A::Zeit, "", W::Keiner},
        {"2024", 0, I::Jahr, Z::Anzeige, "2024", A::Datum, "", W::Keiner},
        {"2024", 0, I::Jahr, Z::Json, "2024", A::Datum, "", W::Keiner},
        {"0229", 0, I::TagMonat, Z::Anzeige, "29.02.", A::Datum, "", W::Keiner},
        {"0230", 0, I::TagMonat, Z::Anzeige, "0230", A::Text, keinDatum, W::KeinDatum},
        // Numbers with the file's decimal places.
        {"00325", 2, I::Zahl, Z::Anzeige, "3,25", A::Zahl, "", W::Keiner},
        {"-0012", 1, I::Zahl, Z::Anzeige, "-1,2", A::Zahl, "", W::Keiner},
        {"5", 2, I::Zahl, Z::Anzeige, "0,05", A::Zahl, "", W::Keiner},
        {"00000", 0, I::Zahl, Z::Anzeige, "0", A::Zahl, "", W::Keiner},
        {"+0012", 0, I::Zahl, Z::Anzeige, "12", A::Zahl, "", W::Keiner},
        {" -000 ", 2, I::Zahl, Z::Anzeige, "0,00", A::Zahl, "", W::Keiner},
        {"  120", 1, I::Zahl, Z::Anzeige, "12,0", A::Zahl, "", W::Keiner},
        {"00325", 2, I::Zahl, Z::Json, "3.25", A::Zahl, "", W::Keiner},
        {"-0012", 1, I::Zahl, Z::Json, "-1.2", A::Zahl, "", W::Keiner},
        {"5", 2, I::Zahl, Z::Json, "0.05", A::Zahl, "", W::Keiner},
        {"00325", 2, I::Zahl, Z::AnzeigePunkt, "3.25", A::Zahl, "", W::Keiner},
        {"12A ", 0, I::Zahl, Z::Anzeige, "12A", A::Text, keineZahl, W::KeineZahl},
        {"- 12", 0, I::Zahl, Z::Json, "- 12", A::Text, keineZahl, W::KeineZahl},
        {"3,25", 2, I::Zahl, Z::Anzeige, "3,25", A::Text, keineZahl, W::KeineZahl},
        // Minimum and maximum with the file's decimal places; still a number.
        {"-99999", 2, I::Bereich, Z::Anzeige, "-999,99", A::Zahl, "", W::Keiner},
        {"99999", 2, I::Bereich, Z::Anzeige, "999,99", A::Zahl, "", W::Keiner},
        {"-100000", 2, I::Bereich, Z::Anzeige, "-1000,00", A::Zahl, unterMinimum,
         W::AusserhalbBereich},
        {"100000", 2, I::Bereich, Z::Json, "1000.00", A::Zahl, ueberMaximum, W::AusserhalbBereich},
        {"1000", 0, I::Bereich, Z::Anzeige, "1000", A::Zahl, ueberMaximum, W::AusserhalbBereich},
        {"1000", 1, I::Bereich, Z::Anzeige, "100,0", A::Zahl, "", W::Keiner},
        {"12A", 2, I::Bereich, Z::Anzeige, "12A", A::Text, keineZahl, W::KeineZahl},
        // Without a definition the file's decimal places decide.
        {"00325", 2, I::Keins, Z::Anzeige, "3,25", A::Zahl, "", W::Keiner},
        {" -05 ", 1, I::Benannt, Z::Json, "-0.5", A::Zahl, "", W::Keiner},
        {"00325", 0, I::Keins, Z::Json, "00325", A::Text, "", W::Keiner},
        {"12AB ", 2, I::Keins, Z::Anzeige, "12AB", A::Text, "", W::Keiner},
        {"00325", 2, I::Text, Z::Anzeige, "00325", A::Text, "", W::Keiner},
        // Codes: with their meaning where shown, as in the file in JSON.
        {"ET  ", 0, I::Code, Z::Anzeige, "ET \x96 Aus Embryotransfer", A::Code, "", W::Keiner},
        {"ET  ", 0, I::Code, Z::AnzeigePunkt, "ET \x96 Aus Embryotransfer", A::Code, "", W::Keiner},
        {"ET  ", 0, I::Code, Z::Json, "ET", A::Code, "", W::Keiner},
        {"01", 2, I::CodeZahl, Z::Anzeige, "01 \x96 Holstein", A::Code, "", W::Keiner},
        {"01", 2, I::CodeZahl, Z::Json, "01", A::Code, "", W::Keiner},
        {"NS", 0, I::Code, Z::Anzeige, "NS", A::Code, "", W::Keiner},
        {"XX ", 0, I::Code, Z::Anzeige, "XX", A::Text, keinCode, W::CodeUnbekannt},
        {"XX ", 0, I::CodeFremd, Z::Anzeige, "XX", A::Text, "", W::Keiner},
        // A code without a meaning, or of a set not listed, goes by its type.
        {"03", 0, I::CodeZahl, Z::Anzeige, "3", A::Zahl, "", W::Keiner},  // above 1: no check
        {"03", 1, I::CodeZahl, Z::Json, "0.3", A::Zahl, "", W::Keiner},
        {"A1", 0, I::CodeZahl, Z::Anzeige, "A1", A::Code, "", W::Keiner},
        {"07", 0, I::CodeFremdZahl, Z::Anzeige, "7", A::Zahl, "", W::Keiner},
        {"07", 0, I::CodeFremdZahl, Z::Json, "7", A::Zahl, "", W::Keiner},
        {"7A", 0, I::CodeFremdZahl, Z::Json, "7A", A::Text, keineZahl, W::KeineZahl},
        // Anything else as in the file, without the blanks that pad it.
        {" A C  ", 0, I::Text, Z::Anzeige, "A C", A::Text, "", W::Keiner},
        {"DE0987654321   ", 0, I::Text, Z::Json, "DE0987654321", A::Text, "", W::Keiner},
        {"DE0987654321   ", 0, I::Keins, Z::Anzeige, "DE0987654321", A::Text, "", W::Keiner},
        {"Kuh", 3, I::Keins, Z::Json, "Kuh", A::Text, "", W::Keiner},
    };
    // Starts with old content and is reused for each case, so a result that is appended, or not
    // written for an empty value, shows up as a difference.
    std::string text = "alter Inhalt";
    TAnzeigeObj feld;
    for (const AufbereitungCase& c : cases) {
        // The rows have no names; the value, the decimal places and the numbers of item and form
        // identify the one that failed.
        SCOPED_TRACE(std::string("\"") + c.roh + "\" " + std::to_string(c.nachkomma) + " item " +
                     std::to_string(static_cast<int>(c.item)) + " form " +
                     std::to_string(static_cast<int>(c.form)));
        feld.Nachkomma = c.nachkomma;
        const TLexItem item = MachItem(c.item, codes);
        // A null item is a valid input and means that the dictionary does not define the field.
        // The file's decimal places then decide: "00325" is the number 3,25 with two places, but
        // stays text with none.
        const TAufbereitet a =
            Aufbereiten(c.roh, feld, c.item == I::Keins ? nullptr : &item, c.form, text);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(a.Art, c.art);
        EXPECT_EQ(a.Fehler, c.fehler);
        EXPECT_EQ(a.Grund, c.grund);
        // Valid means without an error text. Missing and unknown values are therefore valid too,
        // although their text is empty.
        EXPECT_EQ(a.Gueltig(), std::string_view(c.fehler).empty());
        // A note only where the value is unknown, and then the tooltip's text.
        EXPECT_EQ(a.Hinweis.empty(), c.art != A::Unbekannt);
        // An error takes the place of the note in the tooltip; for an ordinary value that fits,
        // both are empty and so is the tooltip.
        EXPECT_EQ(a.Tipp(), a.Gueltig() ? a.Hinweis : a.Fehler);
    }
}

// The grid writes dates, times and numbers as the reader's language does;
// CSV keeps its one form, whatever the language. German is the default.
TEST(Aufbereitung, AnsichtNachDerSitteDerSprache) {
    // The expected texts of one language, each for the same raw value in every row, so that a row
    // differs from the others only by its convention.
    struct TFall {
        QLocale locale;
        const char *datum, *monat, *tagMonat, *stunde, *zahl, *tausender;
    };
    // The two English rows differ in the order of day and month, which shows that the country
    // counts and not only the language. The Swedish row has the year first and a dash between the
    // parts, with a decimal comma and points between the thousands. The word "Uhr" stays in every
    // row.
    const TFall faelle[] = {
        {QLocale(QLocale::German, QLocale::Germany), "31.01.2024", "01.2024", "05.11.",
         "31.01.2024 07 Uhr", "-1,25", "9.485.834"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "01/31/2024", "01/2024", "11/05",
         "01/31/2024 07 Uhr", "-1.25", "9,485,834"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "31/01/2024", "01/2024", "05/11",
         "31/01/2024 07 Uhr", "-1.25", "9,485,834"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "2024-01-31", "2024-01", "11-05",
         "2024-01-31 07 Uhr", "-1,25", "9.485.834"},
    };
    // Empty, because none of the kinds used here is a code; MachItem needs a set all the same.
    const TCodeverzeichnis codes;
    TAnzeigeObj feld;
    std::string text;
    // Returns a copy of text, so the next call can overwrite the buffer without changing a result
    // already handed out.
    auto zeige = [&](const char* roh, I art, int nachkomma, Z form) {
        feld.Nachkomma = nachkomma;
        const TLexItem item = MachItem(art, codes);
        Aufbereiten(roh, feld, &item, form, text);
        return text;
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.locale.name().toStdString());
        // Sets the convention for the whole program, so it has to come before the calls below,
        // which get no locale of their own.
        AnzeigeSitteSetzen(f.locale);
        // Only the form Ansicht follows the convention. The raw value is the same in each
        // language, as here 20240131, and just the order and the separators change.
        EXPECT_EQ(zeige("20240131", I::Datum8, 0, Z::Ansicht), f.datum);
        EXPECT_EQ(zeige("202401", I::Monat, 0, Z::Ansicht), f.monat);
        EXPECT_EQ(zeige("1105", I::TagMonat, 0, Z::Ansicht), f.tagMonat);
        EXPECT_EQ(zeige("2024013107", I::DatumStunde, 0, Z::Ansicht), f.stunde);
        // Times have no column in the table: the colon is expected in every language.
        EXPECT_EQ(zeige("1320", I::Zeit4, 0, Z::Ansicht), "13:20");
        EXPECT_EQ(zeige("-0125", I::Zahl, 2, Z::Ansicht), f.zahl);
        // TausenderText reads the same shared convention and takes no locale either.
        EXPECT_EQ(TausenderText(9485834), f.tausender);
        // CSV with ";" and with another separator: the same in every language.
        EXPECT_EQ(zeige("20240131", I::Datum8, 0, Z::Anzeige), "31.01.2024");
        // The comma has to survive the American row and the point below has to survive the German
        // one: neither form may pick up the decimal mark of the language.
        EXPECT_EQ(zeige("-0125", I::Zahl, 2, Z::Anzeige), "-1,25");
        EXPECT_EQ(zeige("20240131", I::Datum8, 0, Z::AnzeigePunkt), "31.01.2024");
        EXPECT_EQ(zeige("-0125", I::Zahl, 2, Z::AnzeigePunkt), "-1.25");
    }
    // German set up is German as before any was.
    AnzeigeSitteSetzen(QLocale(QLocale::German, QLocale::Germany));
    // The default locale of Qt also belongs to the whole process; it is set to the system's so
    // that later tests do not depend on the last row above.
    QLocale::setDefault(QLocale::system());
    // Read back field by field, so that a part left over from the Swedish row, such as the dash or
    // the order of the date, is noticed.
    const TAnzeigeSitte& sitte = AnzeigeSitte();
    EXPECT_EQ(sitte.Komma, ',');
    EXPECT_EQ(sitte.Tausender, '.');
    EXPECT_EQ(sitte.DatumTrenner, '.');
    EXPECT_EQ(sitte.Folge, TDatumFolge::TagMonatJahr);
    EXPECT_EQ(sitte.StundeNach, " Uhr");
}

// The meaning of a code comes in the dictionary's set and goes out in the
// data file's, the dash too.
TEST(Aufbereitung, MeaningInTheDataFilesCharacterSet) {
    // The same meaning in two encodings: ü is the single byte \xfc in Windows-1252 and the pair
    // \xc3\xbc in UTF-8.
    const TCodeverzeichnis cp1252 = {{"K", {"K\xfcnstliche Besamung", "deu"}}};
    const TCodeverzeichnis utf8 = {{"K", {"K\xc3\xbcnstliche Besamung", "deu"}},
                                   {"U", {"\xc5\x91r\xc3\xb6k", "hun"}}};  // ő is no Windows-1252
    // All four combinations of the two character sets, and one letter that the target lacks. The
    // dash must change along with the meaning: it is \x96 in Windows-1252 and \xe2\x80\x93 in
    // UTF-8. In the last row ő turns into a single "?", while ö in the same word becomes \xf6, so
    // one bad letter does not spoil the rest.
    const struct {
        const TCodeverzeichnis* codes;
        TZeichensatz lexikon, datei;
        const char* roh;
        const char* text;
    } faelle[] = {
        {&cp1252, TZeichensatz::Cp1252, TZeichensatz::Cp1252, "K", "K \x96 K\xfcnstliche Besamung"},
        {&cp1252, TZeichensatz::Cp1252, TZeichensatz::Utf8, "K",
         "K \xe2\x80\x93 K\xc3\xbcnstliche Besamung"},
        {&utf8, TZeichensatz::Utf8, TZeichensatz::Cp1252, "K", "K \x96 K\xfcnstliche Besamung"},
        {&utf8, TZeichensatz::Utf8, TZeichensatz::Utf8, "K",
         "K \xe2\x80\x93 K\xc3\xbcnstliche Besamung"},
        {&utf8, TZeichensatz::Utf8, TZeichensatz::Cp1252, "U", "U \x96 ?r\xf6k"},
    };
    std::string text;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        // Built by hand because MachItem does not set the character set of the dictionary, which
        // decides how the bytes of the meaning are read.
        TLexItem item;
        item.Typ = "AN", item.HatCodes = true, item.Codes = f.codes;
        item.Zeichensatz = f.lexikon;
        // The character set of the data file is the last argument. The other tests leave it out
        // and expect the dash as \x96.
        const TAufbereitet a =
            Aufbereiten(f.roh, TAnzeigeObj{}, &item, TAufbereitungsForm::Anzeige, text, f.datei);
        EXPECT_EQ(a.Art, TWertArt::Code);
        EXPECT_EQ(text, f.text);
    }
}

// Values of a dictionary written as suppliers write them, from loading to the
// prepared text.
TEST(Aufbereitung, WithADictionaryInRealSpellings) {
    // The dictionary goes through a real file and the loader, so this test also notices when a
    // type, format or limit is read differently from what the hand-built items assume.
    TScratch scratch;
    const TLexikon lex(scratch.Write("aded.ads", LexikonSchreibweisen()), PosixFileLayer());
    // One item can end in several ways. 900121 gives a code with its meaning for 01, the plain
    // number 3 for 03, which has no meaning, and an error for 99, which is not in the set. 900051
    // shows 0009 as 9 but reports it as out of range, while 2000 fits.
    const struct {
        const char* item;
        int nachkomma;
        const char* roh;
        Z form;
        const char* text;
        A art;
        W grund;
    } faelle[] = {
        {"900048", 2, "487", Z::Anzeige, "4,87", A::Zahl, W::Keiner},  // flag F, set 0
        {"900048", 2, "487", Z::Json, "4.87", A::Zahl, W::Keiner},
        {"900026", 0, "0012A", Z::Anzeige, "0012A", A::Text, W::KeineZahl},
        {"900050", 2, "-100000", Z::Anzeige, "-1000,00", A::Zahl, W::AusserhalbBereich},
        {"900051", 0, "0009", Z::Anzeige, "9", A::Zahl, W::AusserhalbBereich},
        {"900051", 0, "2000", Z::Anzeige, "2000", A::Zahl, W::Keiner},
        {"900204", 0, "31012024", Z::Anzeige, "31.01.2024", A::Datum, W::Keiner},
        {"900203", 0, "20240131", Z::Json, "20240131", A::Datum, W::Keiner},
        {"900206", 0, "202401", Z::Anzeige, "01.2024", A::Datum, W::Keiner},
        {"900209", 0, "202401311345", Z::Anzeige, "31.01.2024 13:45", A::DatumZeit, W::Keiner},
        {"900208", 0, "20240131134510", Z::Json, "20240131134510", A::DatumZeit, W::Keiner},
        {"900207", 0, "134510", Z::Json, "134510", A::Zeit, W::Keiner},
        {"900210", 0, "0015", Z::Anzeige, "15", A::Zahl, W::Keiner},  // "mm" is a unit
        {"900120", 0, "07", Z::Anzeige, "7", A::Zahl, W::Keiner},     // set 18 not listed
        {"900121", 0, "03", Z::Json, "3", A::Zahl, W::Keiner},        // no meaning
        {"900121", 0, "01", Z::Anzeige, "01 \x96 Holstein", A::Code, W::Keiner},
        {"900121", 0, "99", Z::Anzeige, "99", A::Text, W::CodeUnbekannt},
        {"900104", 0, "XX", Z::Anzeige, "XX", A::Text, W::Keiner},  // flag F: no codes
        {"900101", 0, "XX", Z::Anzeige, "XX", A::Text, W::CodeUnbekannt},
        {"900048", 2, "|||", Z::Json, "", A::Unbekannt, W::Keiner},
    };
    std::string text;
    TAnzeigeObj feld;
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.item) + " \"" + f.roh + "\"");
        feld.Nachkomma = f.nachkomma;
        const TLexItem* item = lex.Item(f.item);
        // Must stop the test: Aufbereiten accepts null as "no definition", so a misspelt item
        // number would otherwise test a different rule without anyone noticing.
        ASSERT_NE(item, nullptr);
        const TAufbereitet a = Aufbereiten(f.roh, feld, item, f.form, text);
        EXPECT_EQ(text, f.text);
        EXPECT_EQ(a.Art, f.art);
        // Only the reason is compared here; the wording of the messages is checked in Regeln.
        EXPECT_EQ(a.Grund, f.grund);
    }
}

// The decimal mark must not be the separator of the columns. With ";" the comma is free and -1,25
// can stand as it is; a comma as separator needs the point, and the tab gets the point as well.
TEST(Aufbereitung, CsvForm) {
    EXPECT_EQ(CsvForm(';'), TAufbereitungsForm::Anzeige);
    EXPECT_EQ(CsvForm(','), TAufbereitungsForm::AnzeigePunkt);
    EXPECT_EQ(CsvForm('\t'), TAufbereitungsForm::AnzeigePunkt);
}

// "?" and "|": one rule, and the verdict and the header's version follow it.
TEST(Aufbereitung, NoValueAndUnknownToTheSender) {
    // A value can be missing or unknown but not both, so no row sets both flags; ordinary values
    // set neither.
    struct Fall {
        const char* roh;
        bool fehlt;
        bool unbekannt;
    };
    // clang-format off
    const Fall faelle[] = {
        {"", true, false},
        {"        ", true, false},
        {"\t\r", true, false},
        {"?", true, false},
        {"????", true, false},
        {"???????????????", true, false},
        {"??      ", true, false},
        {"   ?????", true, false},
        {"|", false, true},
        {"||||||||", false, true},
        {"|||     ", false, true},
        {"  ||  ", false, true},
        {"?|", false, false},
        {"|?", false, false},
        {"? ?", false, false},
        {"| |", false, false},
        {"?a", false, false},
        {"a|", false, false},
        {"0", false, false},
        {"  12  ", false, false},
        {"\xa7??", false, false},
    };
    // clang-format on
    const TWertRegel regel;
    // Blanks count only around the marks, and tab and CR are blanks too. Inside they break the
    // run: "? ?" and "| |" are ordinary values, as is a mixture like "?|" or a single other
    // character beside the marks.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string("\"") + f.roh + "\"");
        EXPECT_EQ(WertFehlt(f.roh), f.fehlt);
        EXPECT_EQ(WertUnbekannt(f.roh), f.unbekannt);
        // The rule is used without an item, so the verdict comes from the value alone. Each
        // comparison below runs both ways: the kind must appear where the flag is set and nowhere
        // else.
        const A art = regel.Urteil(f.roh).Art;
        EXPECT_EQ(art == A::Leer, f.fehlt);
        EXPECT_EQ(art == A::Unbekannt, f.unbekannt);
        // A version is taken from any value that is neither missing nor unknown, even from one
        // like "?a"; for the other two the result has to be empty.
        EXPECT_EQ(VersionAusWert(f.roh).empty(), f.fehlt || f.unbekannt);
    }
}

}  // namespace
