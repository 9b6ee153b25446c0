#include <gtest/gtest.h>

#include <QString>

#include "Cp1252.h"
#include "Talvo_Modell.h"
#include "Talvo_Suche.h"
#include "TestFiles.h"

namespace {

// Entity 000011, three fields of 5, 5 and 4 characters; a comment line among
// its value lines; then another entity.
//   row 0: "Apfel" "Birne" "Kiwi"
//   row 1: "MÖHRE" "apfel" "  7 "
//   row 2: "Zwieb" "möhre" "Apfe"
//   row 3: "Kiwi " "Apfel" "  7 "
const std::string kDatei =
    "DH000011008001010500080010205000800103040\r\n"  // file line 1
    "VN000011ApfelBirneKiwi\r\n"                     // 2
    "VN000011M\xd6HREapfel  7 \r\n"                  // 3
    "CN000011 Kommentar\r\n"                         // 4
    "VN000011Zwiebm\xf6hreApfe\r\n"                  // 5
    "VN000011Kiwi Apfel  7 \r\n"                     // 6
    "ZN\r\n"                                         // 7
    "DH00002200800201030\r\nVN000022abc\r\nZN\r\n";  // 8 to 10

class SucheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        modell.Lies(scratch.Write("s.ads", kDatei), PosixFileLayer());
        ASSERT_EQ(modell.Anzahl(), 2u);
        sicht.entitaet = &modell.Entitaet(0);
    }
    TScratch scratch;
    TAdisModell modell;
    TZeilenSicht sicht;
};

struct TSuchFall {
    const char* name;
    const char* text;  // Windows-1252
    bool grossKlein, ganzeZelle;
    int nurFeld;
    std::size_t vonZeile, vonFeld;
    bool vorwaerts;
    bool gefunden;
    std::size_t zeile, feld;
    bool umgelaufen;
};

TEST_F(SucheTest, FindsCellsInEveryDirectionAndMode) {
    const TSuchFall faelle[] = {
        {"vorwaerts ohne Gross/Klein", "apfel", false, false, -1, 0, 0, true, true, 1, 1, false},
        {"vorwaerts mit Gross/Klein", "Apfel", true, false, -1, 0, 0, true, true, 3, 1, false},
        {"vorwaerts am Ende umgelaufen", "Apfel", true, false, -1, 3, 1, true, true, 0, 0, true},
        {"nur die Startzelle, zuletzt", "Birne", true, false, -1, 0, 1, true, true, 0, 1, true},
        {"rueckwaerts", "apfel", false, false, -1, 3, 1, false, true, 1, 1, false},
        {"rueckwaerts umgelaufen", "kiwi", false, false, -1, 0, 0, false, true, 3, 0, true},
        {"rueckwaerts in der Startzeile", "birne", false, false, -1, 0, 2, false, true, 0, 1,
         false},
        {"Umlaut gefaltet", "m\xf6hre", false, false, -1, 0, 0, true, true, 1, 0, false},
        {"Umlaut mit Gross/Klein", "m\xf6hre", true, false, -1, 0, 0, true, true, 2, 1, false},
        {"ganze Zelle ohne Rand", "Kiwi", true, true, -1, 0, 2, true, true, 3, 0, false},
        {"ganze Zelle, Leerzeichen aussen", " 7", false, true, -1, 0, 0, true, true, 1, 2, false},
        {"ganze Zelle passt nicht", "Apf", false, true, -1, 0, 0, true, false, 0, 0, false},
        {"Teil einer Zelle", "Apf", true, false, -1, 0, 0, true, true, 2, 2, false},
        {"eine Spalte", "apfel", false, false, 1, 0, 0, true, true, 1, 1, false},
        {"eine Spalte, nur Startzelle", "apfel", false, false, 0, 0, 0, true, true, 0, 0, true},
        {"eine Spalte ohne Treffer", "apfel", false, false, 2, 0, 0, true, false, 0, 0, false},
        {"ueber Feldgrenzen nicht", "elBir", true, false, -1, 0, 0, true, false, 0, 0, false},
        {"nichts", "Banane", false, false, -1, 2, 1, false, false, 0, 0, false},
    };
    for (const TSuchFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TSuchErgebnis e =
            Suche(modell, sicht, TSuchMuster(f.text, f.grossKlein, f.ganzeZelle), f.nurFeld,
                  f.vonZeile, f.vonFeld, f.vorwaerts);
        EXPECT_EQ(e.gefunden, f.gefunden);
        EXPECT_FALSE(e.abgebrochen);
        EXPECT_FALSE(e.lesefehler);
        if (!f.gefunden) continue;
        EXPECT_EQ(e.zeile, f.zeile);
        EXPECT_EQ(e.feld, f.feld);
        EXPECT_EQ(e.umgelaufen, f.umgelaufen);
    }
}

TEST(Cp1252Suche, EncodesAndFoldsWindows1252) {
    std::string bytes;
    ASSERT_TRUE(EncodeCp1252(QString::fromUtf8("Möhre €, Œ"), bytes));
    EXPECT_EQ(bytes, "M\xf6hre \x80, \x8c");
    EXPECT_FALSE(EncodeCp1252(QString::fromUtf8("Ωmega"), bytes));  // no byte for it
    const unsigned char* falte = Cp1252Faltung();
    const std::pair<unsigned char, unsigned char> paare[] = {
        {'A', 'a'},   {'Z', 'z'},   {0xC4, 0xE4}, {0xD6, 0xF6}, {0xDC, 0xFC}, {0xC9, 0xE9},
        {0x8A, 0x9A}, {0x8E, 0x9E}, {0x9F, 0xFF}, {0xDF, 0xDF}, {0xD7, 0xD7}, {'1', '1'},
    };
    for (const auto& [gross, klein] : paare) {
        EXPECT_EQ(falte[gross], klein) << int(gross);
        EXPECT_EQ(falte[klein], klein) << int(klein);
    }
}

TEST_F(SucheTest, FilterKeepsLinesThatMeetEveryCondition) {
    const auto bedingung = [](std::size_t feld, const char* text, bool ganz) {
        return TFilterBedingung{feld, TSuchMuster(text, false, ganz)};
    };
    struct TFall {
        const char* name;
        std::vector<TFilterBedingung> bedingungen;
        std::vector<std::uint32_t> zeilen;
    };
    const TFall faelle[] = {
        {"eine", {bedingung(1, "apfel", false)}, {1, 3}},
        {"zwei", {bedingung(1, "apfel", false), bedingung(0, "k", false)}, {3}},
        {"gleich", {bedingung(2, "7", true)}, {1, 3}},
        {"keine Zeile", {bedingung(0, "x", false)}, {}},
        {"keine Bedingung", {}, {0, 1, 2, 3}},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TFilterErgebnis e = Filtere(modell, sicht, f.bedingungen);
        EXPECT_EQ(e.zeilen, f.zeilen);
        EXPECT_FALSE(e.abgebrochen);
    }
    // A filtered view narrows further and is searched by its own rows.
    const std::vector<std::uint32_t> gefiltert{1, 3};
    const TZeilenSicht teil{sicht.entitaet, &gefiltert};
    EXPECT_EQ(Filtere(modell, teil, {bedingung(0, "kiwi", false)}).zeilen,
              std::vector<std::uint32_t>{3});
    const TSuchErgebnis s = Suche(modell, teil, TSuchMuster("kiwi", false, false), -1, 0, 0, true);
    ASSERT_TRUE(s.gefunden);
    EXPECT_EQ(s.zeile, 1u);  // view row 1 is value line 3
    EXPECT_EQ(s.feld, 0u);
}

TEST_F(SucheTest, FileLineToValueLine) {
    using A = TDateiZeilenOrt::Art;
    const std::pair<std::uint64_t, TDateiZeilenOrt> faelle[] = {
        {2, {A::Wertzeile, 0}}, {3, {A::Wertzeile, 1}},      {5, {A::Wertzeile, 2}},
        {6, {A::Wertzeile, 3}}, {4, {A::KeineWertzeile, 2}}, {1, {A::Davor, 0}},
        {7, {A::Dahinter, 0}},  {9, {A::Dahinter, 0}},       {0, {A::Davor, 0}},
    };
    for (const auto& [nr, ort] : faelle) {
        SCOPED_TRACE(nr);
        const TDateiZeilenOrt o = FindeDateiZeile(modell, *sicht.entitaet, nr);
        EXPECT_EQ(o.art, ort.art);
        if (ort.art == A::Wertzeile) {
            EXPECT_EQ(o.zeile, ort.zeile);
        }
    }
    EXPECT_EQ(FindeDateiZeile(modell, modell.Entitaet(1), 9).art, A::Wertzeile);
}

// Many lines, so that the progress callback runs; groups of 1024 lines too.
TEST(SucheGross, StopsWhenToldAndFindsFileLinesAcrossGroups) {
    std::string datei = "DH00001100800101050\r\n";
    for (int i = 0; i < 10000; ++i) {
        datei += "VN000011" + std::to_string(10000 + i) + "\r\n";
        if (i % 7 == 0) datei += "CN\r\n";  // lines that are no value lines
    }
    TScratch s;
    TAdisModell modell;
    modell.Lies(s.Write("g.ads", datei), PosixFileLayer());
    const TZeilenSicht sicht{&modell.Entitaet(0), nullptr};
    ASSERT_EQ(sicht.Anzahl(), 10000u);

    int aufrufe = 0;
    const auto stopp = [&aufrufe](std::size_t, std::size_t gesamt) {
        EXPECT_EQ(gesamt, 10000u);
        ++aufrufe;
        return false;
    };
    const TSuchErgebnis e =
        Suche(modell, sicht, TSuchMuster("x", false, false), -1, 0, 0, true, stopp);
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_FALSE(e.gefunden);
    const TFilterErgebnis f = Filtere(modell, sicht, {{0, TSuchMuster("1", false, false)}}, stopp);
    EXPECT_TRUE(f.abgebrochen);
    EXPECT_TRUE(f.zeilen.empty());
    EXPECT_EQ(aufrufe, 2);

    const auto weiter = [](std::size_t, std::size_t) { return true; };
    const TSuchErgebnis t =
        Suche(modell, sicht, TSuchMuster("19999", true, true), -1, 0, 0, true, weiter);
    ASSERT_TRUE(t.gefunden);
    EXPECT_EQ(t.zeile, 9999u);
    for (const std::size_t i : {0u, 1023u, 1024u, 5000u, 9999u}) {
        SCOPED_TRACE(i);
        const std::uint64_t nr = modell.DateiZeile(*sicht.entitaet, i);
        const TDateiZeilenOrt o = FindeDateiZeile(modell, *sicht.entitaet, nr);
        EXPECT_EQ(o.art, TDateiZeilenOrt::Art::Wertzeile);
        EXPECT_EQ(o.zeile, i);
    }
}

TEST(SucheFehler, UnreadableLinesStopTheSearch) {
    TScratch s;
    TFaultyFiles dateien(1 << 20);
    TAdisModell modell;
    modell.Lies(s.Write("f.ads", kDatei), dateien);
    dateien.readAtError_ = EIO;
    const TZeilenSicht sicht{&modell.Entitaet(0), nullptr};
    const TSuchErgebnis e = Suche(modell, sicht, TSuchMuster("x", false, false), -1, 0, 0, true);
    EXPECT_TRUE(e.lesefehler);
    EXPECT_FALSE(e.gefunden);
    EXPECT_TRUE(Filtere(modell, sicht, {}).lesefehler);
}

}  // namespace
