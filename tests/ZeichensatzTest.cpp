#include <gtest/gtest.h>

#include <string>

#include "Zeichensatz.h"

namespace {

struct ErkennungCase {
    const char* name;
    std::string bytes;
    TZeichensatz erwartet;
};

class ZeichensatzErkennung : public ::testing::TestWithParam<ErkennungCase> {};

TEST_P(ZeichensatzErkennung, WholeAndInPiecesOfEveryLength) {
    const ErkennungCase& c = GetParam();
    {
        TZeichensatzPruefung ganz;
        ganz.Weiter(c.bytes);
        EXPECT_EQ(ganz.Ergebnis(), c.erwartet);
    }
    // Files come in blocks that may cut a character anywhere.
    for (std::size_t stueck = 1; stueck < 5; ++stueck) {
        SCOPED_TRACE(stueck);
        TZeichensatzPruefung p;
        for (std::size_t i = 0; i < c.bytes.size(); i += stueck)
            p.Weiter(std::string_view(c.bytes).substr(i, stueck));
        EXPECT_EQ(p.Ergebnis(), c.erwartet);
    }
}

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
    EXPECT_EQ(Dekodiere("\xf0\x9f\x90\x84", TZeichensatz::Utf8), QString::fromUtf8("🐄"));

    QString gezeigt;
    DekodiereAngezeigtIn(gezeigt, "a\tb\xc3\xa4", TZeichensatz::Utf8);
    EXPECT_EQ(gezeigt, QString::fromUtf8("a\u2409bä"));

    std::string out;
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
    ASSERT_TRUE(Kodiere(QString::fromUtf8("Möhre"), TZeichensatz::Cp1252, bytes));
    EXPECT_EQ(bytes, "M\xf6hre");
    EXPECT_FALSE(Kodiere(QString::fromUtf8("✓"), TZeichensatz::Cp1252, bytes));
}

}  // namespace
