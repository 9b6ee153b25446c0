/*
 * Tests text search and row filtering over the value lines of an ADIS file, from character folding
 * up to whole views. The fixture-based tests share one small file, loaded into a model and shown
 * through a view; the others build their own file or match strings directly. Loading comes first,
 * then the view is built with the model's reader and pointed at an entity by index, and only then
 * do Suche and Filtere run. Results are compared as row and field positions, together with the
 * flags for wrapping round, stopping and read errors.
 */
#include <gtest/gtest.h>

#include <QString>

#include "Cp1252.h"
#include "TArbeit.h"
#include "Talvo_Modell.h"
#include "Talvo_Sicht.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenLeser.h"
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
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so a file that
        // does not load as two entities is reported here and not as a string of wrong search
        // results.
        modell.Lies(scratch.Write("s.ads", kDatei), PosixFileLayer());
        ASSERT_EQ(modell.Anzahl(), 2u);
        // The reader is fetched after Lies, when the model has its file. This view replaces the
        // one built without a reader.
        sicht = TEntitaetsSicht(modell, modell.Leser());
        sicht.Zeige(0);
    }
    // Members are constructed in this order and destroyed in reverse. The view is built from the
    // model, so it has to stay declared after it.
    TScratch scratch;
    TAdisModell modell;
    TEntitaetsSicht sicht{modell, nullptr};
};

// One search and its expected outcome. The expected position and the wrap flag count only when
// gefunden is true; for a miss they are fillers.
struct TSuchFall {
    const char* name;
    const char* text;  // Windows-1252
    bool grossKlein, ganzeZelle;
    // -1 searches all fields; 0 or more limits the search to the field with that index.
    int nurFeld;
    std::size_t vonZeile, vonFeld;
    bool vorwaerts;
    bool gefunden;
    std::size_t zeile, feld;
    bool umgelaufen;
};

TEST_F(SucheTest, FindsCellsInEveryDirectionAndMode) {
    // The start cell is looked at last, after wrapping round. Searching "apfel" from (0,0)
    // therefore passes over the "Apfel" there and stops at (1,1), while "Birne" from (0,1) comes
    // back to its own cell with umgelaufen set. Whole-cell matching ignores blanks at both ends,
    // so " 7" meets "  7 ". "elBir" does occur in the raw bytes of row 0, but it spans two fields
    // and must not be found.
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
        const TSuchErgebnis e = Suche(sicht, TSuchMuster(f.text, f.grossKlein, f.ganzeZelle),
                                      f.nurFeld, f.vonZeile, f.vonFeld, f.vorwaerts);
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
    // The distance between capital and small letter is not constant: 0xC4 to 0xE4 is 0x20, 0x8A to
    // 0x9A is 0x10 and 0x9F to 0xFF is 0x60. 0xDF and 0xD7 stay as they are; adding 0x20 to the
    // multiplication sign 0xD7 would turn it into the division sign.
    const std::pair<unsigned char, unsigned char> paare[] = {
        {'A', 'a'},   {'Z', 'z'},   {0xC4, 0xE4}, {0xD6, 0xF6}, {0xDC, 0xFC}, {0xC9, 0xE9},
        {0x8A, 0x9A}, {0x8E, 0x9E}, {0x9F, 0xFF}, {0xDF, 0xDF}, {0xD7, 0xD7}, {'1', '1'},
    };
    for (const auto& [gross, klein] : paare) {
        EXPECT_EQ(falte[gross], klein) << int(gross);
        // Folding a small letter again must change nothing, or folded text would not compare equal
        // to itself.
        EXPECT_EQ(falte[klein], klein) << int(klein);
    }
}

// Without regard to case, Windows-1250's capitals find their small letters
// and back; with regard to it, they do not.
TEST(Cp1250Suche, FoldsTheLettersOfTheSetChosen) {
    // The third case is the one that tells the two sets apart: 0xA3 is a letter in Windows-1250
    // but the pound sign in Windows-1252, whereas 0xD5 pairs with 0xF5 in both. Its literals are
    // split because a following "d" would be read as another hex digit of the escape.
    const struct {
        const char* text;
        const char* zelle;
        bool grossKlein, ganzeZelle, passt;
    } faelle[] = {
        {"\xd5", "B\xf5r", false, false, true},   // Ő in "Bőr"
        {"b\xf5r", "B\xd5R", false, true, true},  // ganze Zelle
        {"\xa3\xf3"
         "d\x8f",
         "\xb3\xf3"
         "d\x9f",
         false, false, true},  // Łódź
        {"\xd5", "B\xf5r", true, false, false},
        {"\xd5", "B\xf6r", false, false, false},  // ö is no ő
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(
            TSuchMuster(f.text, f.grossKlein, f.ganzeZelle, TZeichensatz::Cp1250).Passt(f.zelle),
            f.passt);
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
    // Conditions are joined by "and": "apfel" in field 1 leaves rows 1 and 3, and "k" in field 0
    // then drops row 1, "MÖHRE", leaving 3. An empty list keeps all rows.
    const TFall faelle[] = {
        {"eine", {bedingung(1, "apfel", false)}, {1, 3}},
        {"zwei", {bedingung(1, "apfel", false), bedingung(0, "k", false)}, {3}},
        {"gleich", {bedingung(2, "7", true)}, {1, 3}},
        {"keine Zeile", {bedingung(0, "x", false)}, {}},
        {"keine Bedingung", {}, {0, 1, 2, 3}},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TFilterErgebnis e = Filtere(sicht, f.bedingungen);
        EXPECT_EQ(e.zeilen, f.zeilen);
        EXPECT_FALSE(e.abgebrochen);
    }
    // A filtered view narrows further and is searched by its own rows.
    TEntitaetsSicht teil = sicht;
    teil.SetFilter(
        std::make_shared<const std::vector<std::uint32_t>>(std::vector<std::uint32_t>{1, 3}));
    // Filtere answers with value line numbers even on a filtered view, hence 3 here, where Suche
    // below reports view row 1 for the same line.
    EXPECT_EQ(Filtere(teil, {bedingung(0, "kiwi", false)}).zeilen, std::vector<std::uint32_t>{3});
    const TSuchErgebnis s = Suche(teil, TSuchMuster("kiwi", false, false), -1, 0, 0, true);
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
        const TDateiZeilenOrt o =
            FindeDateiZeile(modell, *modell.Leser(), modell.Entitaet(0), 4, nr);
        EXPECT_EQ(o.art, ort.art);
        // The position is compared for value lines only; in the other cases just the kind of place
        // is checked.
        if (ort.art == A::Wertzeile) {
            EXPECT_EQ(o.zeile, ort.zeile);
        }
    }
    EXPECT_EQ(FindeDateiZeile(modell, *modell.Leser(), modell.Entitaet(1), 1, 9).art, A::Wertzeile);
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
    TEntitaetsSicht sicht(modell, modell.Leser());
    sicht.Zeige(0);
    ASSERT_EQ(sicht.Zeilen(), 10000u);

    TArbeit stopp;
    // Stopping before the search starts makes the outcome independent of timing.
    stopp.Stoppe();
    const TSuchErgebnis e = Suche(sicht, TSuchMuster("x", false, false), -1, 0, 0, true, &stopp);
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_FALSE(e.gefunden);
    // The total is set even though the search was stopped.
    EXPECT_EQ(stopp.Stand().gesamt, 10000u);
    const TFilterErgebnis f = Filtere(sicht, {{0, TSuchMuster("1", false, false)}}, &stopp);
    EXPECT_TRUE(f.abgebrochen);
    // "1" occurs in all the values, so an empty list shows that a stopped filter hands back no
    // rows.
    EXPECT_TRUE(f.zeilen.empty());

    TArbeit weiter;
    const TSuchErgebnis t = Suche(sicht, TSuchMuster("19999", true, true), -1, 0, 0, true, &weiter);
    ASSERT_TRUE(t.gefunden);
    EXPECT_EQ(t.zeile, 9999u);
    // A lower bound is enough, as progress need not be reported for the very last line.
    EXPECT_GT(weiter.Stand().fertig, 8000u);
    // 1023 and 1024 lie on either side of a group boundary; 0 and 9999 are the two ends.
    for (const std::size_t i : {0u, 1023u, 1024u, 5000u, 9999u}) {
        SCOPED_TRACE(i);
        const std::uint64_t nr = modell.DateiZeile(modell.Entitaet(0), i);
        const TDateiZeilenOrt o =
            FindeDateiZeile(modell, *modell.Leser(), modell.Entitaet(0), 10000, nr);
        EXPECT_EQ(o.art, TDateiZeilenOrt::Art::Wertzeile);
        EXPECT_EQ(o.zeile, i);
    }
}

TEST(SucheFehler, UnreadableLinesStopTheSearch) {
    TScratch s;
    TFaultyFiles dateien(1 << 20);
    TAdisModell modell;
    modell.Lies(s.Write("f.ads", kDatei), dateien);
    // Set after Lies, so that loading succeeds and only the later reads of value lines fail.
    dateien.readAtError_ = EIO;
    TEntitaetsSicht sicht(modell, modell.Leser());
    sicht.Zeige(0);
    const TSuchErgebnis e = Suche(sicht, TSuchMuster("x", false, false), -1, 0, 0, true);
    // "x" is nowhere in the file, so gefunden would be false anyway; lesefehler is what separates
    // a failed search from a plain miss.
    EXPECT_TRUE(e.lesefehler);
    EXPECT_FALSE(e.gefunden);
    // Even without conditions the lines are read, so the error shows up here too.
    EXPECT_TRUE(Filtere(sicht, {}).lesefehler);
}

// UTF-8 files: the pattern is UTF-8 too, and case folds for ASCII and the
// letters of Latin-1 without breaking a character apart.
TEST(SucheUtf8, FoldsLatinLettersAndKeepsCharactersWhole) {
    struct TFall {
        const char* name;
        const char* zelle;
        const char* text;
        bool grossKlein, ganzeZelle, passt;
    };
    // Two cases guard against folding by simply adding 0x20 to the second byte: 0x97 and 0xB7
    // after 0xC3 are the signs for times and divided by, and 0x84 and 0xA4 after 0xC4 are
    // different letters. Sharp s is not expanded to "ss", so "STRASSE" does not match.
    const TFall faelle[] = {
        {"umlaut_folded", "M\xc3\x96HRE", "m\xc3\xb6hre", false, false, true},
        {"umlaut_case_matters", "M\xc3\x96HRE", "m\xc3\xb6hre", true, false, false},
        {"whole_cell",
         " Stra\xc3\x9f"
         "e ",
         "STRASSE", false, true, false},
        {"sharp_s_stays",
         " Stra\xc3\x9f"
         "e ",
         "stra\xc3\x9f"
         "e",
         false, true, true},
        {"times_sign_not_a_letter",
         "3\xc3\x97"
         "4",
         "3\xc3\xb7"
         "4",
         false, false, false},
        {"other_lead_byte_untouched", "\xc4\x84", "\xc4\xa4", false, false, false},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TSuchMuster m(f.text, f.grossKlein, f.ganzeZelle, TZeichensatz::Utf8);
        EXPECT_EQ(m.Passt(f.zelle), f.passt);
        // The look at a whole line never rules out a cell that matches.
        if (f.passt) {
            // Checked in one direction only: KannPassen may say yes to a line without a match, but
            // a wrong no would lose a hit.
            EXPECT_TRUE(m.KannPassen(std::string("xx") + f.zelle));
        }
    }
}

// With values prepared, find and filter compare what is shown; the bytes of
// the file are still there to compare on demand.
TEST(SucheAngezeigt, ComparesPreparedTextWhereAsked) {
    TScratch s;
    TAdisModell modell;
    // Field 800101 has two decimal places: "00325" shows as "3,25".
    modell.Lies(s.Write("a.ads", "DH00001100800101052\r\nVN00001100325\r\nVN00001100100\r\n"),
                PosixFileLayer());
    TEntitaetsSicht sicht(modell, modell.Leser());
    sicht.Zeige(0);
    sicht.SetAufbereitet(true);
    const TSuchMuster komma("3,25", false, true);
    // The last argument picks the text compared: true takes the shown "3,25", false the stored
    // "00325", which has no comma. The search starts in row 1 and reaches the hit in row 0 by
    // wrapping round.
    EXPECT_TRUE(Suche(sicht, komma, -1, 1, 0, true, nullptr, true).gefunden);
    EXPECT_FALSE(Suche(sicht, komma, -1, 1, 0, true, nullptr, false).gefunden);
    EXPECT_EQ(Filtere(sicht, {{0, TSuchMuster("1,00", false, true)}}, nullptr, true).zeilen,
              std::vector<std::uint32_t>{1});
    EXPECT_EQ(Filtere(sicht, {{0, TSuchMuster("00100", false, true)}}, nullptr, false).zeilen,
              std::vector<std::uint32_t>{1});
}

}  // namespace
