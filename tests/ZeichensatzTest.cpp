/*
 * Checks how byte strings are matched to a character set and converted between sets, display text
 * and UTF-8. A detection object is fed bytes through Weiter and asked once for its Ergebnis, both
 * whole and in small pieces, so its state must survive a cut between two calls. The other tests
 * push single bytes or short words through decoding and back, so that a wrong table entry shows in
 * one direction or the other. The folding tables and the names of the sets are compared with fixed
 * lists of expected results.
 */
#include <gtest/gtest.h>

#include <QString>
#include <optional>
#include <string>

#include "Cp1252.h"
#include "Zeichensatz.h"

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores, as GoogleTest demands.
struct ErkennungCase {
    const char* name;
    std::string bytes;
    TZeichensatz erwartet;
};

class ZeichensatzErkennung : public ::testing::TestWithParam<ErkennungCase> {};

TEST_P(ZeichensatzErkennung, WholeAndInPiecesOfEveryLength) {
    const ErkennungCase& c = GetParam();
    {
        // The check keeps what it has seen between calls, so each run needs a new object.
        TZeichensatzPruefung ganz;
        ganz.Weiter(c.bytes);
        EXPECT_EQ(ganz.Ergebnis(), c.erwartet);
    }
    // Files come in blocks that may cut a character anywhere.
    for (std::size_t stueck = 1; stueck < 5; ++stueck) {
        SCOPED_TRACE(stueck);
        TZeichensatzPruefung p;
        // Pieces of one byte split a multi-byte character at every possible place; longer ones
        // shift the cuts. substr shortens the last piece: six bytes in steps of 4 come as 4 and 2.
        for (std::size_t i = 0; i < c.bytes.size(); i += stueck)
            p.Weiter(std::string_view(c.bytes).substr(i, stueck));
        EXPECT_EQ(p.Ergebnis(), c.erwartet);
    }
}

// Anything that is not well-formed UTF-8 counts as Windows-1252, and so does plain ASCII. One bad
// byte outweighs valid characters before it. "cut_at_end" can be judged only in Ergebnis, as its
// last byte C3 still waits for a second one. C0 AF would be "/" in two bytes, ED A0 80 is the
// surrogate U+D800, and F4 90 80 80 is U+110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ZeichensatzErkennung,
    ::testing::Values(
        ErkennungCase{"ascii_only", "VN000011ABCDE 12345678", TZeichensatz::Cp1252},
        ErkennungCase{"umlaut_utf8", "VN000011M\xc3\xb6hre long enough", TZeichensatz::Utf8},
        ErkennungCase{"umlaut_cp1252", "VN000011M\xf6hre long enough", TZeichensatz::Cp1252},
        ErkennungCase{"euro_three_bytes", "12 \xe2\x82\xac", TZeichensatz::Utf8},
        ErkennungCase{"four_bytes", "\xf0\x9f\x90\x84 Kuh", TZeichensatz::Utf8},
        ErkennungCase{"cut_at_end", "M\xc3\xb6hr\xc3", TZeichensatz::Cp1252},
        ErkennungCase{"overlong", "\xc0\xaf", TZeichensatz::Cp1252},
        ErkennungCase{"overlong_three", "\xe0\x80\xaf", TZeichensatz::Cp1252},
        ErkennungCase{"surrogate", "\xed\xa0\x80", TZeichensatz::Cp1252},
        ErkennungCase{"past_unicode", "\xf4\x90\x80\x80", TZeichensatz::Cp1252},
        ErkennungCase{"lone_continuation", "ab\x80 cd", TZeichensatz::Cp1252},
        ErkennungCase{"valid_then_cp1252", "\xc3\xa4 then \xe4", TZeichensatz::Cp1252}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Zeichensatz, DecodesAndConvertsBothWays) {
    EXPECT_EQ(Dekodiere("M\xf6hre \x80", TZeichensatz::Cp1252), QString::fromUtf8("Möhre €"));
    EXPECT_EQ(Dekodiere("M\xc3\xb6hre \xe2\x82\xac", TZeichensatz::Utf8),
              QString::fromUtf8("Möhre €"));
    // A byte that is no UTF-8 is kept visible, one replacement a byte.
    EXPECT_EQ(Dekodiere("a\xf6z", TZeichensatz::Utf8), QString::fromUtf8("a\uFFFDz"));
    // The cow is U+1F404, above U+FFFF, so its four bytes become two UTF-16 units in the QString.
    EXPECT_EQ(Dekodiere("\xf0\x9f\x90\x84", TZeichensatz::Utf8), QString::fromUtf8("🐄"));

    QString gezeigt;
    // The display variant replaces a tab by the visible symbol U+2409, so its result is not meant
    // for encoding back to the same bytes.
    DekodiereAngezeigtIn(gezeigt, "a\tb\xc3\xa4", TZeichensatz::Utf8);
    EXPECT_EQ(gezeigt, QString::fromUtf8("a\u2409bä"));

    std::string out;
    // The check mark has no place in Windows-1252: its three bytes become a single "?", and the
    // conversion goes on without reporting a failure.
    Umkodieren(out, "M\xc3\xb6hre \xe2\x82\xac \xe2\x9c\x93", TZeichensatz::Utf8,
               TZeichensatz::Cp1252);
    EXPECT_EQ(out, "M\xf6hre \x80 ?");
    out.clear();
    AlsUtf8Anhaengen(out, "M\xf6hre \x80", TZeichensatz::Cp1252);
    EXPECT_EQ(out, "M\xc3\xb6hre \xe2\x82\xac");
    out.clear();
    AlsUtf8Anhaengen(out, "M\xc3\xb6hre", TZeichensatz::Utf8);
    EXPECT_EQ(out, "M\xc3\xb6hre");

    std::string bytes;
    ASSERT_TRUE(Kodiere(QString::fromUtf8("Möhre"), TZeichensatz::Utf8, bytes));
    EXPECT_EQ(bytes, "M\xc3\xb6hre");
    // bytes still holds the UTF-8 result, so this also shows that Kodiere replaces the old content
    // of its output.
    ASSERT_TRUE(Kodiere(QString::fromUtf8("Möhre"), TZeichensatz::Cp1252, bytes));
    EXPECT_EQ(bytes, "M\xf6hre");
    // Where Umkodieren writes "?", Kodiere refuses with false, so a caller can tell that text
    // would be lost.
    EXPECT_FALSE(Kodiere(QString::fromUtf8("✓"), TZeichensatz::Cp1252, bytes));
}

// A byte of each set, the character it stands for (from the system's tables)
// and back; U+FFFD for a byte the set leaves undefined, which has no way back.
TEST(Zeichensatz, SingleByteSetsDecodeAndEncodeByTheirTables) {
    // The same byte is listed under several sets to tell them apart: A4 is the euro sign in Latin9
    // but the currency sign in Latin1 and Latin2. Byte 81 is undefined in Cp1250, yet gives the
    // control character U+0081 in Cp1252.
    const struct {
        TZeichensatz satz;
        unsigned char byte;
        char16_t zeichen;
    } faelle[] = {
        {TZeichensatz::Cp1250, 0xF5, u'ő'},      {TZeichensatz::Cp1250, 0xFB, u'ű'},
        {TZeichensatz::Cp1250, 0xB3, u'ł'},      {TZeichensatz::Cp1250, 0xE8, u'č'},
        {TZeichensatz::Cp1250, 0x8A, u'Š'},      {TZeichensatz::Cp1250, 0x80, u'€'},
        {TZeichensatz::Cp1250, 0x81, u'\uFFFD'}, {TZeichensatz::Cp1250, 0x98, u'\uFFFD'},
        {TZeichensatz::Latin2, 0xF5, u'ő'},      {TZeichensatz::Latin2, 0xB3, u'ł'},
        {TZeichensatz::Latin2, 0xA4, u'¤'},      {TZeichensatz::Latin9, 0xA4, u'€'},
        {TZeichensatz::Latin9, 0xBD, u'œ'},      {TZeichensatz::Latin9, 0xE4, u'ä'},
        {TZeichensatz::Latin1, 0xA4, u'¤'},      {TZeichensatz::Latin1, 0xF5, u'õ'},
        {TZeichensatz::Latin1, 0x80, u'\u0080'}, {TZeichensatz::Cp1252, 0x80, u'€'},
        {TZeichensatz::Cp1252, 0xF5, u'õ'},      {TZeichensatz::Cp1252, 0x81, u'\u0081'},
    };
    for (const auto& f : faelle) {
        // The byte is printed in decimal: F5 appears as 245.
        SCOPED_TRACE(std::string(ZeichensatzName(f.satz)) + " " + std::to_string(f.byte));
        const std::string byte(1, static_cast<char>(f.byte));
        EXPECT_EQ(Dekodiere(byte, f.satz), QString(QChar(f.zeichen)));
        // The expected UTF-8 comes from Qt, independent of the function under test.
        std::string utf8, erwartet = QString(QChar(f.zeichen)).toStdString();
        AlsUtf8Anhaengen(utf8, byte, f.satz);
        EXPECT_EQ(utf8, erwartet);
        std::string zurueck;
        if (f.zeichen == u'\uFFFD') {
            EXPECT_FALSE(Belegt(f.byte, f.satz));
            EXPECT_FALSE(Kodiere(QString(QChar(f.zeichen)), f.satz, zurueck));
        } else {
            ASSERT_TRUE(Kodiere(QString(QChar(f.zeichen)), f.satz, zurueck));
            EXPECT_EQ(zurueck, byte);
            zurueck.clear();
            Umkodieren(zurueck, erwartet, TZeichensatz::Utf8, f.satz);
            EXPECT_EQ(zurueck, byte);
        }
    }
    // Between two single-byte sets; what the target lacks becomes "?".
    std::string out;
    // These letters have the same byte values in both sets, so the bytes come out unchanged.
    Umkodieren(out, "\xe8\xf5 \xe4", TZeichensatz::Cp1250, TZeichensatz::Latin2);
    EXPECT_EQ(out, "\xe8\xf5 \xe4");
    out.clear();
    // Here E8 and F5 are letters Windows-1252 lacks. Copying the bytes unchanged would show other
    // letters, so each becomes "?".
    Umkodieren(out, "\xe8\xf5 \xe4", TZeichensatz::Cp1250, TZeichensatz::Cp1252);
    EXPECT_EQ(out, "?? \xe4");
    QString gezeigt;
    DekodiereAngezeigtIn(gezeigt, "\t\xf5", TZeichensatz::Cp1250);
    EXPECT_EQ(gezeigt, QString::fromUtf8("\u2409ő"));
}

// The table the system gives for Windows-1252 is the program's own.
TEST(Zeichensatz, Windows1252TableAgreesWithItsOwn) {
    const char16_t* tabelle = ZeichenTabelle(TZeichensatz::Cp1252);
    // b is an int because an unsigned char would wrap at 255 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(tabelle[b], Cp1252Char(static_cast<unsigned char>(b))) << b;
        EXPECT_EQ(Faltung(TZeichensatz::Cp1252)[b], Cp1252Faltung()[b]) << b;
    }
}

TEST(Zeichensatz, FoldsCapitalsOfEachSet) {
    // No fixed distance links capital and small letter: A3 to B3 is 16, D5 to F5 is 32, BC to BD
    // is 1. DF has no capital in Latin1 and stays; adding 32 to D7 would wrongly give the division
    // sign.
    const struct {
        TZeichensatz satz;
        unsigned char gross, klein;
    } faelle[] = {
        {TZeichensatz::Cp1250, 0xD5, 0xF5},  // Ő ő
        {TZeichensatz::Cp1250, 0xA3, 0xB3},  // Ł ł
        {TZeichensatz::Cp1250, 0x8A, 0x9A},  // Š š
        {TZeichensatz::Cp1250, 'A', 'a'},   {TZeichensatz::Latin2, 0xA3, 0xB3},
        {TZeichensatz::Latin2, 0xC4, 0xE4},  // Ä ä
        {TZeichensatz::Latin9, 0xBC, 0xBD},  // Œ œ
        {TZeichensatz::Latin9, 0xBE, 0xFF},  // Ÿ ÿ
        {TZeichensatz::Latin1, 0xD6, 0xF6}, {TZeichensatz::Latin1, 0xDF, 0xDF},
        {TZeichensatz::Latin1, 0xD7, 0xD7},  // the multiplication sign stays
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(ZeichensatzName(f.satz)) + " " + std::to_string(f.gross));
        EXPECT_EQ(Faltung(f.satz)[f.gross], f.klein);
        // A small letter folds to itself, so folding twice changes nothing more.
        EXPECT_EQ(Faltung(f.satz)[f.klein], f.klein);
    }
}

TEST(Zeichensatz, NamesAsUsersWriteThem) {
    // "auto" is valid yet yields no set, so the return value and the chosen set must be read
    // separately.
    const struct {
        const char* name;
        bool gueltig;
        std::optional<TZeichensatz> satz;
    } faelle[] = {
        {"auto", true, std::nullopt},
        {"AUTO", true, std::nullopt},
        {"windows-1250", true, TZeichensatz::Cp1250},
        {"CP1250", true, TZeichensatz::Cp1250},
        {"Windows-1252", true, TZeichensatz::Cp1252},
        {"cp1252", true, TZeichensatz::Cp1252},
        {"utf8", true, TZeichensatz::Utf8},
        {"UTF-8", true, TZeichensatz::Utf8},
        {"iso-8859-2", true, TZeichensatz::Latin2},
        {"latin2", true, TZeichensatz::Latin2},
        {"ISO8859-1", true, TZeichensatz::Latin1},
        {"Latin1", true, TZeichensatz::Latin1},
        {"iso-8859-15", true, TZeichensatz::Latin9},
        {"latin9", true, TZeichensatz::Latin9},
        {"cp437", false, std::nullopt},
        {"", false, std::nullopt},
        {"windows-125", false, std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts with a set so that "auto" passes only if the call really empties it.
        std::optional<TZeichensatz> gewaehlt = TZeichensatz::Cp1252;
        EXPECT_EQ(ZeichensatzOption(f.name, gewaehlt), f.gueltig);
        // What a refused name leaves in gewaehlt is not laid down here.
        if (f.gueltig) {
            EXPECT_EQ(gewaehlt, f.satz);
        }
    }
    // Each listed set's own name must lead back to it, so a new set needs its name in both
    // directions.
    for (const TZeichensatz satz : kZeichensaetze)
        EXPECT_EQ(ZeichensatzZuName(ZeichensatzName(satz)), satz);
    EXPECT_EQ(ZeichensatzOptionFehler(),
              "--zeichensatz braucht auto, windows-1252, utf-8, windows-1250, iso-8859-1, "
              "iso-8859-2 oder iso-8859-15");
}

}  // namespace
