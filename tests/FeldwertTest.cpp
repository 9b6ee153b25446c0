/*
 * Checks how a field's raw text becomes a typed value: number, date, code, plain text, or one of
 * the kinds without a value. Each table row is turned into a field description and, where the row
 * asks for one, a dictionary item; both build a TFeldwertRegel, whose Lies result is compared with
 * the row's expectations. The single tests after the table cover the kind of a field before any
 * value is read, a number too long for an exact key, and the order of the kinds.
 */
#include <gtest/gtest.h>

#include <string>

#include "Talvo_Feldwert.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"

namespace {

using F = TFeldwertArt;

// Chooses the dictionary item a row is read with. Keins and KeinsDatum both pass no item; they
// differ only in the third constructor argument, which lets a text of 8 or 6 digits be read as a
// date.
enum class I { Keins, KeinsDatum, Zahl, Text, Datum8, Datum6, DatumZeit12, Zeit4, TypD, Code };

struct FeldwertCase {
    const char* roh;
    int laenge;
    // Decimals implied by the field and not written in the text: "00012345" with 2 reads as
    // 123.45, and "5" with 3 as 0.005.
    int nachkomma;
    I item;
    F art;
    double zahl;
    // The value as an integer: a number's digits without the decimal point, so -12.34 has -1234,
    // or seconds for dates, where zahl counts days. "201311051200" gives 16014.5 days and 16014 *
    // 86400 + 43200 seconds; the time "0630" alone gives 23400.
    long long schluessel;
    bool numerisch;
    const char* text;
};

// 1970-01-01 is day 0; 2013-11-05 day 16014; 1999-12-31 day 10956.
const FeldwertCase kFaelle[] = {
    // numbers by the field's decimals, signs and padding
    {"00012345", 8, 2, I::Keins, F::Zahl, 123.45, 12345, true, "00012345"},
    {"-0001234", 8, 2, I::Keins, F::Zahl, -12.34, -1234, true, "-0001234"},
    {"+5      ", 8, 0, I::Keins, F::Zahl, 5, 5, true, "+5"},
    {"     -12", 8, 1, I::Zahl, F::Zahl, -1.2, -12, true, "-12"},
    {"     123", 8, 0, I::Keins, F::Zahl, 123, 123, true, "123"},
    {"5", 1, 3, I::Keins, F::Zahl, 0.005, 5, true, "5"},
    {"-0", 2, 0, I::Keins, F::Zahl, 0, 0, true, "-0"},
    // not a number by the type, or text by the dictionary
    {"12a", 3, 0, I::Zahl, F::Text, 0, 0, false, "12a"},
    {"12,5", 4, 0, I::Keins, F::Text, 0, 0, false, "12,5"},
    {"0123", 4, 0, I::Text, F::Text, 0, 0, false, "0123"},
    // no value, unknown, blank
    {"????????", 8, 2, I::Zahl, F::Fehlend, 0, 0, false, "????????"},
    {"?", 8, 0, I::Keins, F::Fehlend, 0, 0, false, "?"},
    {"||||", 4, 0, I::Datum8, F::Unbekannt, 0, 0, false, "||||"},
    {"        ", 8, 0, I::Keins, F::Leer, 0, 0, false, ""},
    {"", 8, 0, I::Code, F::Leer, 0, 0, false, ""},
    // dates in the formats files use
    {"20131105", 8, 0, I::Datum8, F::Datum, 16014, 16014LL * 86400, true, "20131105"},
    {"19700101", 8, 0, I::TypD, F::Datum, 0, 0, true, "19700101"},
    {"20131105", 8, 0, I::KeinsDatum, F::Datum, 16014, 16014LL * 86400, true, "20131105"},
    {"991231", 6, 0, I::Datum6, F::Datum, 10956, 10956LL * 86400, true, "991231"},
    {"131105", 6, 0, I::KeinsDatum, F::Datum, 16014, 16014LL * 86400, true, "131105"},
    {"201311051200", 12, 0, I::DatumZeit12, F::Datum, 16014.5, 16014LL * 86400 + 43200, true,
     "201311051200"},
    {"0630", 4, 0, I::Zeit4, F::Datum, 6.5 / 24, 6 * 3600 + 30 * 60, true, "0630"},
    {"20130230", 8, 0, I::Datum8, F::Text, 0, 0, false, "20130230"},
    {"2013110", 8, 0, I::Datum8, F::Text, 0, 0, false, "2013110"},
    // without a dictionary a length that is no date format leaves numbers
    {"2013110", 7, 0, I::KeinsDatum, F::Zahl, 2013110, 2013110, true, "2013110"},
    // codes: by code, numeric ones as numbers too; unknown ones are text
    {"ET", 2, 0, I::Code, F::Code, 0, 0, false, "ET"},
    {"10", 2, 0, I::Code, F::Code, 10, 10, true, "10"},
    {" 2", 2, 0, I::Code, F::Code, 2, 2, true, "2"},
    {"XX", 2, 0, I::Code, F::Text, 0, 0, false, "XX"},
};

class FeldwertTabelle : public ::testing::TestWithParam<FeldwertCase> {};

TEST_P(FeldwertTabelle, ArtUndZahl) {
    const FeldwertCase& c = GetParam();
    TCodeverzeichnis codes;
    codes.emplace("ET", TLexCode{"Aus Embryotransfer", "de"});
    codes.emplace("2", TLexCode{"Zwei", "de"});
    codes.emplace("10", TLexCode{"Zehn", "de"});
    TLexItem item;
    switch (c.item) {
        case I::Keins:
        case I::KeinsDatum:
            break;
        case I::Zahl:
            item.Typ = "N";
            break;
        case I::Text:
            item.Typ = "AN";
            break;
        case I::Datum8:
            item.Typ = "N", item.Zeitformat = LexZeitformat("CCYYMMDD");
            break;
        case I::Datum6:
            item.Typ = "AN", item.Zeitformat = LexZeitformat("YYMMDD");
            break;
        case I::DatumZeit12:
            item.Typ = "N", item.Zeitformat = LexZeitformat("ccyymmddhhmm");
            break;
        case I::Zeit4:
            item.Typ = "N", item.Zeitformat = LexZeitformat("hhmm");
            break;
        case I::TypD:
            item.Typ = "D";
            break;
        case I::Code:
            // The blank in " 2" must not hinder the lookup of "2", and "XX", which has no entry
            // here, has to fall back to text.
            item.Typ = "AN", item.HatCodes = true, item.Codes = &codes;
            break;
    }
    TAnzeigeObj feld;
    feld.Laenge = c.laenge;
    feld.Nachkomma = c.nachkomma;
    const bool ohne = c.item == I::Keins || c.item == I::KeinsDatum;
    const TFeldwertRegel regel(feld, ohne ? nullptr : &item, c.item == I::KeinsDatum);
    const TFeldwert w = regel.Lies(c.roh);
    EXPECT_EQ(w.Art, c.art);
    EXPECT_EQ(w.Numerisch, c.numerisch);
    EXPECT_EQ(w.Text, c.text);
    // Rows that are not numeric carry zeros for zahl and schluessel, which are not compared.
    if (c.numerisch) {
        EXPECT_DOUBLE_EQ(w.Zahl, c.zahl);
        EXPECT_EQ(w.Schluessel, c.schluessel);
        EXPECT_TRUE(w.Exakt);
    }
    if (c.art == F::Code) {
        ASSERT_NE(w.Eintrag, nullptr);
    }
    // A copy reads alike: its item of its own (the format by length) is shared.
    const TFeldwertRegel kopie = regel;
    EXPECT_EQ(kopie.Lies(c.roh).Schluessel, w.Schluessel);
}

INSTANTIATE_TEST_SUITE_P(Feldwert, FeldwertTabelle, ::testing::ValuesIn(kFaelle));

TEST(Feldwert, ArtDesFelds) {
    TAnzeigeObj feld;
    feld.Laenge = 8;
    // The kind of the field, not of a value: eight characters without decimals count as text here,
    // although Lies on such a field finds a number in "     123".
    EXPECT_EQ(TFeldwertRegel(feld, nullptr).Art(), F::Text);
    EXPECT_EQ(TFeldwertRegel(feld, nullptr, true).Art(), F::Datum);
    feld.Nachkomma = 2;
    EXPECT_EQ(TFeldwertRegel(feld, nullptr).Art(), F::Zahl);
    TLexItem item;
    item.Typ = "AN";
    // The item outweighs the field: the decimals are still 2 from above, yet type AN makes it
    // text, and the date flag does not change that either.
    EXPECT_EQ(TFeldwertRegel(feld, &item).Art(), F::Text);
    EXPECT_EQ(TFeldwertRegel(feld, &item, true).Art(), F::Text);
}

TEST(Feldwert, LangeZahlenOrdnenNachDerZahl) {
    TAnzeigeObj feld;
    feld.Laenge = 20;
    // The value lies above 9223372036854775807, the largest signed 64-bit integer, so no exact key
    // can hold it and the double is compared instead.
    const TFeldwert w = TFeldwertRegel(feld, nullptr).Lies("12345678901234567890");
    EXPECT_EQ(w.Art, F::Zahl);
    EXPECT_FALSE(w.Exakt);
    EXPECT_DOUBLE_EQ(w.Zahl, 12345678901234567890.0);
}

TEST(Feldwert, RangOrdnetLeereZuletzt) {
    EXPECT_EQ(Rang(F::Zahl), 0);
    EXPECT_EQ(Rang(F::Datum), 0);
    EXPECT_EQ(Rang(F::Code), 0);
    EXPECT_LT(Rang(F::Code), Rang(F::Text));
    EXPECT_LT(Rang(F::Text), Rang(F::Leer));
    EXPECT_LT(Rang(F::Leer), Rang(F::Fehlend));
    EXPECT_LT(Rang(F::Fehlend), Rang(F::Unbekannt));
}

}  // namespace
