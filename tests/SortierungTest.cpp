// Sorting an entity by a field, the filter's conditions by value, and finding
// and going to lines through the whole file, without widgets.
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <string>
#include <vector>

#include "Talvo_Feldwert.h"
#include "Talvo_Modell.h"
#include "Talvo_Sicht.h"
#include "Talvo_Sortierung.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenLeser.h"
#include "TestFiles.h"

namespace {

// Entity 000011 as real writers pad it (Windows-1252, CR LF): a number of 6
// with 2 decimals, a date of 8, a text of 5, a code of 3; then entity 000022.
//   value line 0 (file line 2): -0,12   2024-01-31  "Zebra"  "10"
//   value line 1 (3):           15,00   1999-12-31  "apfel"  " 2"
//   value line 2 (4):           0,99    2000-01-01  "Äpfel"  "?"
//   value line 3 (5):           "?"     blank       "a10"    "1"
//   value line 4 (6):           "|"     2024-02-01  "a2"     "|"
//   value line 5 (7):           1,00    "?"         "|"      "2"
const std::string kDatei =
    "DH00001100800101062008001020800080010305000800104030\r\n"  // 1
    "VN000011-0001220240131Zebra10 \r\n"                        // 2
    "VN000011  150019991231apfel 2 \r\n"                        // 3
    "VN00001100009920000101\xc4pfel?  \r\n"                     // 4
    "VN000011??????        a10  1  \r\n"                        // 5
    "VN000011||||||20240201a2   |||\r\n"                        // 6
    "VN000011+00100????????|||||2  \r\n"                        // 7
    "ZN\r\n"                                                    // 8
    "DH00002200800201050\r\n"                                   // 9
    "VN000022Apfel\r\n"                                         // 10
    "CN000022 Kommentar\r\n"                                    // 11
    "VN000022Birne\r\n"                                         // 12
    "ZN\r\n";

class SortierungTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        modell.Lies(scratch.Write("s.ads", kDatei), PosixFileLayer());
        ASSERT_EQ(modell.Anzahl(), 2u);
        sicht = TEntitaetsSicht(modell, modell.Leser());
        sicht.Zeige(0);
    }
    // The value lines of the view's rows.
    [[nodiscard]] std::vector<std::uint32_t> Zeilen() const {
        std::vector<std::uint32_t> z;
        for (std::size_t r = 0; r < sicht.Zeilen(); ++r)
            z.push_back(static_cast<std::uint32_t>(sicht.Wertzeile(r)));
        return z;
    }
    TScratch scratch;
    TAdisModell modell;
    TEntitaetsSicht sicht{modell, nullptr};
};

struct TSortFall {
    const char* name;
    std::size_t feld;
    bool absteigend;
    std::vector<std::uint32_t> ordnung;
};

TEST_F(SortierungTest, OrdersNumbersDatesTextAndCodesWithNoValuesLast) {
    const TSortFall faelle[] = {
        // -0,12 < 0,99 < 1,00 < 15,00, then "?", then "|"
        {"Zahl mit Vorzeichen und Nachkommastellen", 0, false, {0, 2, 5, 1, 3, 4}},
        {"Zahl absteigend, ? und | zuletzt", 0, true, {1, 5, 2, 0, 3, 4}},
        {"Datum", 1, false, {1, 2, 0, 4, 3, 5}},
        {"Datum absteigend, leer vor ?", 1, true, {4, 0, 2, 1, 3, 5}},
        // by the German locale, numbers in words by their value: a2 before a10
        {"Text nach der Sprache", 2, false, {4, 3, 1, 2, 0, 5}},
        {"Text absteigend", 2, true, {0, 2, 1, 3, 4, 5}},
        // codes that are numbers as numbers; equal ones keep the file's order
        {"Code als Zahl, gleiche in Dateifolge", 3, false, {3, 1, 5, 0, 2, 4}},
    };
    for (const TSortFall& f : faelle) {
        SCOPED_TRACE(f.name);
        TSortierung wie;
        wie.aktiv = true;
        wie.feld = f.feld;
        wie.absteigend = f.absteigend;
        const TSortErgebnis e = Sortiere(sicht, wie);
        ASSERT_FALSE(e.abgebrochen || e.lesefehler);
        EXPECT_EQ(e.ordnung, f.ordnung);
        // Read by two threads, each half with texts of its own: the same order.
        const TSortErgebnis zwei = Sortiere(sicht, wie, nullptr, 0);
        ASSERT_FALSE(zwei.abgebrochen || zwei.lesefehler);
        EXPECT_EQ(zwei.ordnung, f.ordnung);
    }
}

TEST(Sortierung, NumbersOfMoreThan18DigitsOrderByTheirValue) {
    // A field of 20 without decimals: values of digits are numbers; those of
    // more than 18 digits have no exact integer key.
    TScratch scratch;
    TAdisModell modell;
    modell.Lies(scratch.Write("lang.ads",
                              "DH00001100800101200\r\n"
                              "VN00001112345678901234567890\r\n"
                              "VN000011-5                  \r\n"
                              "VN00001199999999999999999999\r\n"
                              "VN000011                   7\r\n"
                              "VN000011?                   \r\n"
                              "VN0000117                   \r\n"
                              "ZN\r\n"),
                PosixFileLayer());
    TEntitaetsSicht sicht(modell, modell.Leser());
    sicht.Zeige(0);
    TSortierung wie;
    wie.aktiv = true;
    for (const std::size_t nebenherAb : {std::size_t{1} << 16, std::size_t{0}}) {
        wie.absteigend = false;
        EXPECT_EQ(Sortiere(sicht, wie, nullptr, nebenherAb).ordnung,
                  (std::vector<std::uint32_t>{1, 3, 5, 0, 2, 4}));
        wie.absteigend = true;
        EXPECT_EQ(Sortiere(sicht, wie, nullptr, nebenherAb).ordnung,
                  (std::vector<std::uint32_t>{2, 0, 3, 5, 1, 4}));
    }
}

TEST_F(SortierungTest, FilterKeepsTheSortsOrderAndTheOrderOutlivesTheFilter) {
    TSortierung wie;
    wie.aktiv = true;
    wie.feld = 0;
    TSortErgebnis e = Sortiere(sicht, wie);
    sicht.SetOrdnung(std::make_shared<const std::vector<std::uint32_t>>(e.ordnung), wie);
    EXPECT_EQ(Zeilen(), (std::vector<std::uint32_t>{0, 2, 5, 1, 3, 4}));
    // Filtered while sorted: the kept lines in the sort's order.
    TFilterErgebnis f = Filtere(sicht, {FilterZeilen({4, 1, 0})});
    EXPECT_EQ(f.zeilen, (std::vector<std::uint32_t>{0, 1, 4}));
    sicht.SetFilter(std::make_shared<const std::vector<std::uint32_t>>(f.zeilen));
    EXPECT_EQ(Zeilen(), (std::vector<std::uint32_t>{0, 1, 4}));
    // Sorted again, falling, while filtered.
    wie.absteigend = true;
    e = Sortiere(sicht, wie);
    sicht.SetOrdnung(std::make_shared<const std::vector<std::uint32_t>>(e.ordnung), wie);
    EXPECT_EQ(Zeilen(), (std::vector<std::uint32_t>{1, 0, 4}));
    std::size_t zeile = 0;
    ASSERT_TRUE(sicht.ZeileVon(0, zeile));
    EXPECT_EQ(zeile, 1u);
    EXPECT_FALSE(sicht.ZeileVon(2, zeile));
    // Back to file order: the filter stays.
    sicht.SetOrdnung(nullptr, {});
    EXPECT_EQ(Zeilen(), (std::vector<std::uint32_t>{0, 1, 4}));
    sicht.SetFilter(nullptr);
    EXPECT_EQ(sicht.Zeilen(), 6u);
}

TEST(Sortierung, CycleOfAClickOnATitle) {
    TSortierung jetzt;
    jetzt = NaechsteSortierung(jetzt, 2, TSortWahl::Weiter, false);
    EXPECT_TRUE(jetzt.aktiv && !jetzt.absteigend);
    jetzt = NaechsteSortierung(jetzt, 2, TSortWahl::Weiter, false);
    EXPECT_TRUE(jetzt.aktiv && jetzt.absteigend);
    jetzt = NaechsteSortierung(jetzt, 2, TSortWahl::Weiter, false);
    EXPECT_FALSE(jetzt.aktiv);
    jetzt = NaechsteSortierung(jetzt, 2, TSortWahl::Ab, false);
    // Another column starts rising.
    jetzt = NaechsteSortierung(jetzt, 1, TSortWahl::Weiter, false);
    EXPECT_TRUE(jetzt.aktiv && !jetzt.absteigend && jetzt.feld == 1);
}

struct TFilterFall {
    const char* name;
    TFilterBedingung bedingung;
    std::vector<std::uint32_t> zeilen;
};

TFilterBedingung Bedingung(std::size_t feld, TFilterArt art, const char* text = "") {
    TFilterBedingung b{feld, TSuchMuster(text, false, art != TFilterArt::Muster)};
    b.art = art;
    return b;
}

TEST_F(SortierungTest, EveryKindOfFilterCondition) {
    const TFeldwertRegel zahl(sicht.Felder()[0], nullptr);
    const TFilterFall faelle[] = {
        {"enthält", Bedingung(2, TFilterArt::Muster, "pfel"), {1, 2}},
        {"ist nicht (ganze Zelle, Groß/klein egal)",
         Bedingung(2, TFilterArt::Nicht, "APFEL"),
         {0, 2, 3, 4, 5}},
        {"beginnt mit", Bedingung(2, TFilterArt::BeginntMit, "a"), {1, 3, 4}},
        {"von bis als Zahl",
         FilterBereich(0, *EingabeZahl(zahl, "0"), *EingabeZahl(zahl, "1,00")),
         {2, 5}},
        {"nur von", FilterBereich(0, *EingabeZahl(zahl, "1"), HUGE_VAL), {1, 5}},
        // without a dictionary a date of 8 digits is a number of the same order
        {"von bis, Datum als Zahl", FilterBereich(1, 20000101, 20240131), {0, 2}},
        {"leer: Leerzeichen, ? und |", Bedingung(1, TFilterArt::Leer), {3, 5}},
        {"nicht leer", Bedingung(3, TFilterArt::NichtLeer), {0, 1, 3, 5}},
        {"gegebene Zeilen", FilterZeilen({5, 0}), {0, 5}},
    };
    for (const TFilterFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TFilterErgebnis e = Filtere(sicht, {f.bedingung});
        EXPECT_EQ(e.zeilen, f.zeilen);
    }
}

TEST_F(SortierungTest, FindGoesOnIntoTheNextEntityAndAroundTheFile) {
    // "Birne" is only in entity 000022.
    TDateiSuchErgebnis e = SucheInDatei(sicht, TSuchMuster("birne", false, false), 0, 0, true);
    ASSERT_TRUE(e.treffer.gefunden);
    EXPECT_EQ(e.entitaet, 1u);
    EXPECT_EQ(e.treffer.zeile, 1u);
    EXPECT_FALSE(e.treffer.umgelaufen);
    // From the second entity on, "Zebra" lies around the file's end.
    TEntitaetsSicht zweite = sicht;
    zweite.Zeige(1);
    e = SucheInDatei(zweite, TSuchMuster("zebra", false, false), 0, 0, true);
    ASSERT_TRUE(e.treffer.gefunden);
    EXPECT_EQ(e.entitaet, 0u);
    EXPECT_EQ(e.treffer.zeile, 0u);
    EXPECT_EQ(e.treffer.feld, 2u);
    EXPECT_TRUE(e.treffer.umgelaufen);
    // A hit before the start in the shown entity comes only after the others.
    e = SucheInDatei(sicht, TSuchMuster("zebra", false, false), 1, 0, true);
    ASSERT_TRUE(e.treffer.gefunden);
    EXPECT_EQ(e.entitaet, 0u);
    EXPECT_TRUE(e.treffer.umgelaufen);
    e = SucheInDatei(sicht, TSuchMuster("Banane", false, false), 0, 0, false);
    EXPECT_FALSE(e.treffer.gefunden);
}

TEST_F(SortierungTest, AFileLineIsFoundInWhicheverEntityHoldsIt) {
    const auto leser = modell.NeuerLeser();
    struct {
        std::uint64_t nr;
        std::size_t entitaet;
        TDateiZeilenOrt::Art art;
        std::size_t zeile;
    } const faelle[] = {
        {3, 0, TDateiZeilenOrt::Art::Wertzeile, 1},
        {12, 1, TDateiZeilenOrt::Art::Wertzeile, 1},
        {11, 1, TDateiZeilenOrt::Art::KeineWertzeile, 0},  // the comment line
        {1, SIZE_MAX, TDateiZeilenOrt::Art::KeineWertzeile, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.nr);
        const TDateiZeilenFund fund = FindeDateiZeileInDatei(modell, *leser, f.nr);
        EXPECT_EQ(fund.entitaet, f.entitaet);
        EXPECT_EQ(fund.ort.art, f.art);
        if (f.art == TDateiZeilenOrt::Art::Wertzeile) {
            EXPECT_EQ(fund.ort.zeile, f.zeile);
        }
    }
}

}  // namespace
