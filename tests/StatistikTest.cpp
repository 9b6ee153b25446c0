/*
 * Checks the statistics of an entity's fields against a small file whose cells are known
 * beforehand. Spalten gives each column twice, as raw text and as the meaning the test expects.
 * Datei turns the raw half into a file, the fixture reads it into a model and a view, and the
 * figures of BerechneStatistik are compared with a plain recount of the other half. The chart
 * tests build on the same figures, and the command-line tests export the same file as JSON and
 * CSV. A generated file of 20,000 rows serves the tests of bounds, threads and stopping.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "LexikonDatei.h"
#include "TArbeit.h"
#include "Talvo_Haeufigkeit.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_Sicht.h"
#include "Talvo_Statistik.h"
#include "Talvo_StatistikAusgabe.h"
#include "Talvo_StatistikDiagramm.h"
#include "TestFiles.h"
#include "Werkzeuge.h"

namespace {

// What the test knows of a cell: Z number, D date (days since 1970-01-01), C
// code, T text, F "?", U "|", B blank; where it is out of the dictionary's
// range (A) or not what the dictionary asks for (P).
struct TZelle {
    // F, U and B count as absent, every other letter as present, so a value the dictionary rejects
    // is still a present one.
    char art;
    // Read only for Z and D. A date that cannot be one, such as 20231301, is therefore a T and
    // keeps 0 here without entering the numbers.
    double x = 0;
    // The key the value is counted under. Only blanks are trimmed: zeros and signs stay, so "007"
    // is not the same value as "7" would be.
    const char* text = "";  // trimmed, Windows-1252
    // 0 where the dictionary has nothing against the value. A Z may carry A: it is out of range
    // and yet takes part in minimum, mean and quartiles.
    char grund = 0;
};

// One column in two forms: roh[r] and zellen[r] describe the same row r. Every column needs the
// same number of rows, as Datei takes the count from the first column and indexes all the others
// with it.
struct TSpalte {
    const char* item;
    int laenge, nachkomma;
    std::vector<std::string> roh;  // as in the file, padded to laenge
    std::vector<TZelle> zellen;
};

// Entity 000011 by the dictionary of LexikonDatei: 800105 a number from 1 to
// 999, 800106 a date CCYYMMDD, 800107 a code of set 17 (ET, KB, NS), 800109
// kg with one decimal; 800110 and 800111 are not in it: a number by its two
// decimals, and text.
std::vector<TSpalte> Spalten() {
    // These three have neither number nor text, so one cell of each serves all columns.
    const TZelle F{'F'}, U{'U'}, B{'B'};
    return {
        {"800105",
         3,
         0,
         {"001", "050", "???", "|||", "   ", "000", "007", "?  ", "999"},
         {{'Z', 1, "001"},
          {'Z', 50, "050"},
          F,
          U,
          B,
          {'Z', 0, "000", 'A'},
          {'Z', 7, "007"},
          F,
          {'Z', 999, "999"}}},
        {"800106",
         8,
         0,
         {"20240301", "20240229", "????????", "||||||||", "        ", "20230115", "20231301",
          "20240301", "20240305"},
         {{'D', 19783, "20240301"},
          {'D', 19782, "20240229"},
          F,
          U,
          B,
          {'D', 19372, "20230115"},
          {'T', 0, "20231301", 'P'},
          {'D', 19783, "20240301"},
          {'D', 19787, "20240305"}}},
        {"800107",
         2,
         0,
         {"ET", "KB", "??", "||", "  ", "XX", "ET", "NS", "ET"},
         {{'C', 0, "ET"},
          {'C', 0, "KB"},
          F,
          U,
          B,
          {'T', 0, "XX", 'A'},
          {'C', 0, "ET"},
          {'C', 0, "NS"},
          {'C', 0, "ET"}}},
        {"800109",
         6,
         1,
         {"   125", "-00045", "??????", "||||||", "      ", "010000", "   125", "     0", "000030"},
         {{'Z', 12.5, "125"},
          {'Z', -4.5, "-00045"},
          F,
          U,
          B,
          {'Z', 1000, "010000"},
          {'Z', 12.5, "125"},
          {'Z', 0, "0"},
          {'Z', 3, "000030"}}},
        {"800110",
         7,
         2,
         {"-001234", "+000050", "???????", "|||||||", "       ", "0000000", "  99999", "-000001",
          "0012345"},
         {{'Z', -12.34, "-001234"},
          {'Z', 0.5, "+000050"},
          F,
          U,
          B,
          {'Z', 0, "0000000"},
          {'Z', 999.99, "99999"},
          {'Z', -0.01, "-000001"},
          {'Z', 123.45, "0012345"}}},
        {"800111",
         8,
         0,
         {"Apfel   ", "Apfel   ", "????????", "||||||||", "        ", "M\xf6hre  ", "  Apfel ",
          "12345   ", "Kiwi    "},
         {{'T', 0, "Apfel"},
          {'T', 0, "Apfel"},
          F,
          U,
          B,
          {'T', 0, "M\xf6hre"},
          {'T', 0, "Apfel"},
          {'Z', 12345, "12345"},
          {'T', 0, "Kiwi"}}},
    };
}

// The file of those columns, CR LF, with a comment line among the value
// lines and another entity after.
std::string Datei(const std::vector<TSpalte>& spalten) {
    // The definition line comes first, and its groups stand in the order of the columns, because
    // the value lines carry no item numbers and are cut by position alone.
    std::string text = "DH000011";
    for (const TSpalte& s : spalten) {
        char gruppe[16];
        // Eleven characters per field: "00", the item, two digits of length and one of decimals.
        // Item 800109 with length 6 and one decimal gives 00800109061. With the closing null this
        // fits the 16 bytes.
        std::snprintf(gruppe, sizeof gruppe, "00%s%02d%d", s.item, s.laenge, s.nachkomma);
        text += gruppe;
    }
    text += "\r\n";
    for (std::size_t r = 0; r < spalten[0].roh.size(); ++r) {
        text += "VN000011";
        for (const TSpalte& s : spalten) text += s.roh[r];
        text += "\r\n";
        if (r == 3) text += "CN000011 Kommentar\r\n";
    }
    // The second entity gives the model its count of 2 and shows that its row does not get into
    // the figures of the first.
    return text + "ZN\r\nDH00002200800201030\r\nVN000022abc\r\nZN\r\n";
}

// The quantile by a full sort, linear between neighbours.
double Quantil(std::vector<double> werte, double p) {
    // Sorts its own copy, so the caller's numbers keep their order. At least one number is
    // required, as size() - 1 would wrap around on an empty vector.
    std::sort(werte.begin(), werte.end());
    // The place in the sorted row, mostly between two numbers. For -4.5, 0, 3, 12.5, 12.5, 1000
    // and p = 0.25 it is 1.25, which gives 0 + 0.25 * (3 - 0) = 0.75; the median lies at 2.5 and
    // is 7.75.
    const double h = p * static_cast<double>(werte.size() - 1);
    const auto k = static_cast<std::size_t>(h);
    // The last number has no neighbour above it to go towards; a single number is its own quantile
    // for every p.
    if (k + 1 >= werte.size()) return werte[k];
    return werte[k] + (h - static_cast<double>(k)) * (werte[k + 1] - werte[k]);
}

// Gives each test a fresh model and view of the known file, with the dictionary set and entity
// 000011 shown. Tests may change the view's dictionary or filter without touching one another.
class StatistikTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lexikon =
            std::make_shared<TLexikon>(scratch.Write("aded.ads", LexikonDatei()), PosixFileLayer());
        pfad = scratch.Write("daten.ads", Datei(Spalten()));
        modell.Lies(pfad, PosixFileLayer());
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on with an
        // entity that was not read.
        ASSERT_EQ(modell.Anzahl(), 2u);
        // The member was built before anything was read and had no reader; only now is there a
        // model to take one from.
        sicht = TEntitaetsSicht(modell, modell.Leser());
        // The dictionary goes in before the entity is shown. The test that takes it away again
        // keeps to this order and calls Zeige(0) afterwards.
        sicht.SetLexikon(lexikon);
        sicht.Zeige(0);
    }
    // Declared first and so destroyed last: the files outlive the model and the view that were
    // made from them.
    TScratch scratch;
    std::shared_ptr<const TLexikon> lexikon;
    // Kept for the command-line tests, which hand the same file to the exporter.
    std::string pfad;
    TAdisModell modell;
    // Must stay below modell, as members are initialized in the order of their declaration and
    // this one is built from it.
    TEntitaetsSicht sicht{modell, nullptr};
};

// Recounts each column from its cells in the simplest way and expects the same figures. For 800105
// that is 5 present, 2 missing, 1 unknown, 1 blank and 1 out of range, with the numbers 1, 50, 0,
// 7 and 999.
TEST_F(StatistikTest, EveryFieldAgreesWithAStraightforwardCount) {
    const std::vector<TSpalte> spalten = Spalten();
    const TEntitaetsStatistik st = BerechneStatistik(sicht);
    ASSERT_FALSE(st.Abgebrochen);
    ASSERT_FALSE(st.Lesefehler);
    ASSERT_EQ(st.Felder.size(), spalten.size());
    EXPECT_EQ(st.Zeilen, 9u);
    for (std::size_t f = 0; f < spalten.size(); ++f) {
        SCOPED_TRACE(spalten[f].item);
        const TFeldStatistik& s = st.Felder[f];
        std::uint64_t vorhanden = 0, fehlend = 0, unbekannt = 0, leer = 0, aus = 0, unpassend = 0;
        std::map<std::string, std::uint64_t> anzahl;
        std::vector<double> zahlen;
        bool datum = false;
        // The continue statements belong to this loop, not to the switch: an absent cell skips the
        // counting of present values below, while break leads on to it.
        for (const TZelle& z : spalten[f].zellen) {
            switch (z.art) {
                case 'F':
                    ++fehlend;
                    continue;
                case 'U':
                    ++unbekannt;
                    continue;
                case 'B':
                    ++leer;
                    continue;
                case 'D':
                    datum = true;
                    // Dates go among the numbers as days, so minimum, mean and quartiles are
                    // checked the same way for both.
                    [[fallthrough]];
                case 'Z':
                    zahlen.push_back(z.x);
                    break;
                default:
                    break;
            }
            ++vorhanden;
            // Counting by trimmed text makes "Apfel   " and "  Apfel " one value, found three
            // times in 800111.
            ++anzahl[z.text];
            aus += z.grund == 'A' ? 1 : 0;
            unpassend += z.grund == 'P' ? 1 : 0;
        }
        EXPECT_EQ(s.Zeilen, 9u);
        EXPECT_EQ(s.Vorhanden, vorhanden);
        EXPECT_EQ(s.Fehlend, fehlend);
        EXPECT_EQ(s.Unbekannt, unbekannt);
        EXPECT_EQ(s.Leer, leer);
        EXPECT_EQ(s.AusserhalbBereich, aus);
        EXPECT_EQ(s.Unpassend, unpassend);
        EXPECT_TRUE(s.HaeufigkeitGenau);
        EXPECT_EQ(s.Verschieden, anzahl.size());
        // The share takes in all absent cells, not just those with "?": for 800105 it is (9 - 5) /
        // 9.
        EXPECT_DOUBLE_EQ(s.AnteilFehlend(), (9.0 - static_cast<double>(vorhanden)) / 9.0);
        // Most frequent first, equal counts by value.
        std::vector<std::pair<std::string, std::uint64_t>> haeufig(anzahl.begin(), anzahl.end());
        // The map hands the values over in byte order, and the stable sort keeps that order among
        // equal counts. 800107 gives ET with 3, then KB, NS and XX with 1 each. An unstable sort
        // could swap the last three and fail the comparison.
        std::stable_sort(haeufig.begin(), haeufig.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        ASSERT_EQ(s.Haeufigste.size(), haeufig.size());
        for (std::size_t i = 0; i < haeufig.size(); ++i) {
            EXPECT_EQ(s.Haeufigste[i].Wert, haeufig[i].first);
            EXPECT_EQ(s.Haeufigste[i].Anzahl, haeufig[i].second);
        }
        EXPECT_EQ(s.Zahlen, zahlen.size());
        // Only 800107 gets here. 800111 has one number among its texts, "12345", and that is
        // enough to give it a kind and quartiles.
        if (zahlen.empty()) {
            EXPECT_EQ(s.Art, TStatistikArt::Keine);
            continue;
        }
        // One real date makes the column a date column, even though 800106 also holds the
        // unfitting 20231301.
        EXPECT_EQ(s.Art, datum ? TStatistikArt::Datum : TStatistikArt::Zahl);
        EXPECT_TRUE(s.LageGenau);
        EXPECT_DOUBLE_EQ(s.Minimum, *std::min_element(zahlen.begin(), zahlen.end()));
        EXPECT_DOUBLE_EQ(s.Maximum, *std::max_element(zahlen.begin(), zahlen.end()));
        double summe = 0;
        for (const double x : zahlen) summe += x;
        EXPECT_NEAR(s.Mittel, summe / static_cast<double>(zahlen.size()), 1e-9);
        EXPECT_NEAR(s.Q1, Quantil(zahlen, 0.25), 1e-9);
        EXPECT_NEAR(s.Median, Quantil(zahlen, 0.5), 1e-9);
        EXPECT_NEAR(s.Q3, Quantil(zahlen, 0.75), 1e-9);
    }
}

TEST_F(StatistikTest, CodesWithTheirMeaningsAndCounts) {
    // The list names fields by their index in the entity. The result holds only those, so the code
    // field is at place 0 and its member Feld still says 2.
    const TEntitaetsStatistik st = BerechneStatistik(sicht, {2});
    ASSERT_EQ(st.Felder.size(), 1u);
    const TFeldStatistik& s = st.Felder[0];
    EXPECT_EQ(s.Feld, 2u);
    ASSERT_TRUE(s.HatCodes);
    // Every code of the set, also one no value has; the German meanings, as
    // the dictionary's later rows of a language replace its earlier ones.
    ASSERT_EQ(s.Codes.size(), 3u);
    EXPECT_EQ(s.Codes[0].Code, "ET");
    EXPECT_EQ(s.Codes[0].Anzahl, 3u);
    EXPECT_EQ(s.Codes[1].Code, "KB");
    EXPECT_EQ(s.Codes[1].Bedeutung, "K\xfcnstliche Besamung");
    EXPECT_EQ(s.Codes[1].Anzahl, 1u);
    EXPECT_EQ(s.Codes[2].Code, "NS");
    EXPECT_EQ(s.Codes[2].Anzahl, 1u);
    // This value is in none of the code counts: 3 + 1 + 1 in the set and this one make up the six
    // present values.
    EXPECT_EQ(s.AusserhalbBereich, 1u);  // "XX"

    // Without the dictionary the field is text.
    sicht.SetLexikon(nullptr);
    sicht.Zeige(0);
    const TEntitaetsStatistik ohne = BerechneStatistik(sicht, {2});
    EXPECT_FALSE(ohne.Felder[0].HatCodes);
    EXPECT_TRUE(ohne.Felder[0].Codes.empty());
    EXPECT_EQ(ohne.Felder[0].AusserhalbBereich, 0u);
    // Whether a value is present does not depend on the dictionary: "XX" counted before and counts
    // now, only no longer as out of range.
    EXPECT_EQ(ohne.Felder[0].Vorhanden, 6u);
}

// The chart's data: classes that follow each other, hold every number once
// and count what lies in them.
TEST_F(StatistikTest, HistogramClassesCoverEveryNumber) {
    const std::vector<TSpalte> spalten = Spalten();
    const TEntitaetsStatistik st = BerechneStatistik(sicht);
    // The columns with several numbers. 800107 has none and so no classes to test.
    for (const std::size_t f : {0u, 1u, 3u, 4u}) {
        SCOPED_TRACE(spalten[f].item);
        const TFeldStatistik& s = st.Felder[f];
        ASSERT_FALSE(s.Histogramm.empty());
        EXPECT_LE(s.Histogramm.size(), 20u);
        EXPECT_DOUBLE_EQ(s.Histogramm.front().Von, s.Minimum);
        EXPECT_DOUBLE_EQ(s.Histogramm.back().Bis, s.Maximum);
        std::vector<std::uint64_t> erwartet(s.Histogramm.size(), 0);
        for (const TZelle& z : spalten[f].zellen) {
            if (z.art != 'Z' && z.art != 'D') continue;
            // The last class that starts at or below the value.
            std::size_t k = 0;
            while (k + 1 < s.Histogramm.size() && s.Histogramm[k + 1].Von <= z.x) ++k;
            // Classes of whole numbers leave gaps, such as between 49 and 50. This catches a value
            // that starts after one class begins but lies beyond its end.
            EXPECT_LE(z.x, s.Histogramm[k].Bis);
            ++erwartet[k];
        }
        for (std::size_t k = 0; k < erwartet.size(); ++k)
            EXPECT_EQ(s.Histogramm[k].Anzahl, erwartet[k]) << "class " << k;
    }
    // Whole numbers from 0 to 999: twenty classes of 50.
    const auto& h = st.Felder[0].Histogramm;
    // 0 to 999 are 1,000 whole numbers, and split into 20 classes that is 50 each; both ends
    // belong to the class, hence 0 to 49 and then 50.
    ASSERT_EQ(h.size(), 20u);
    EXPECT_EQ(h[0].Bis, 49);
    EXPECT_EQ(h[1].Von, 50);
    EXPECT_EQ(h[0].Anzahl, 3u);  // 0, 1, 7
    EXPECT_EQ(DatumText(19783), "2024-03-01");
    // The fraction is the part of the day that has passed: a quarter is six hours. A whole day is
    // written without a time, and days before 1970 are negative.
    EXPECT_EQ(DatumText(19783.25), "2024-03-01 06:00");
    EXPECT_EQ(DatumText(-1), "1969-12-31");
}

// 20,000 rows: numbers 0 to 19,999 in a shuffled order, and a text that is
// "X" in every third row and different in every other.
std::string GrosseDatei() {
    // A number of five digits without decimals and a text of eight characters. Both forms of the
    // value line below must fill exactly these 13 characters.
    std::string text = "DH0000110080010105000800102080\r\n";
    char zeile[64];
    for (int i = 0; i < 20000; ++i) {
        // 7919 and 20000 have no common factor, so i * 7919 modulo 20000 meets every number from 0
        // to 19,999 exactly once. The tests rely on this for the minimum, the maximum and the mean
        // of 9999.5.
        const int zahl = static_cast<int>((static_cast<long>(i) * 7919) % 20000);
        // True for 6,667 of the 20,000 rows. The other 13,333 each have a text of their own, which
        // with "X" makes 13,334 different values.
        if (i % 3 == 0) {
            std::snprintf(zeile, sizeof zeile, "VN000011%05dX       \r\n", zahl);
        } else {
            std::snprintf(zeile, sizeof zeile, "VN000011%05dW%07d\r\n", zahl, i);
        }
        text += zeile;
    }
    return text + "ZN\r\n";
}

TEST(Statistik, BeyondItsBoundsItSaysItIsApproximate) {
    TScratch scratch;
    TAdisModell modell;
    modell.Lies(scratch.Write("gross.ads", GrosseDatei()), PosixFileLayer());
    TEntitaetsSicht sicht(modell, modell.Leser());
    sicht.Zeige(0);
    TStatistikGrenzen grenzen;
    // Both bounds lie far below the 20,000 rows: 2,000 numbers and 256 different values. Neither
    // column can be held in full, so the results have to be marked as approximate.
    grenzen.Zahlen = grenzen.MinZahlenJeFeld = grenzen.MaxZahlenJeFeld = 2000;
    grenzen.Werte = grenzen.MinWerteJeFeld = grenzen.MaxWerteJeFeld = 256;
    const TEntitaetsStatistik st = BerechneStatistik(sicht, {}, nullptr, grenzen);
    ASSERT_EQ(st.Felder.size(), 2u);
    const TFeldStatistik& zahl = st.Felder[0];
    EXPECT_EQ(zahl.Art, TStatistikArt::Zahl);
    EXPECT_EQ(zahl.Zahlen, 20000u);
    EXPECT_FALSE(zahl.LageGenau);
    // Counts, minimum, maximum and mean stay exact.
    EXPECT_EQ(zahl.Minimum, 0);
    EXPECT_EQ(zahl.Maximum, 19999);
    EXPECT_NEAR(zahl.Mittel, 9999.5, 1e-9);
    // A sample of 2,000 puts a quartile within a few percent of the range.
    EXPECT_NEAR(zahl.Q1, 4999.75, 800);
    EXPECT_NEAR(zahl.Median, 9999.5, 800);
    EXPECT_NEAR(zahl.Q3, 14999.25, 800);
    // The classes must add up to all rows and not to the 2,000 sampled ones. The tolerance of 20
    // leaves one row of rounding for each of up to twenty classes.
    std::uint64_t summe = 0;
    for (const auto& k : zahl.Histogramm) summe += k.Anzahl;
    EXPECT_NEAR(static_cast<double>(summe), 20000, 20);
    EXPECT_FALSE(zahl.HaeufigkeitGenau);
    // An estimate, allowed to be 3 percent off: 600 here, and 400 for the texts below.
    EXPECT_NEAR(static_cast<double>(zahl.Verschieden), 20000, 20000 * 0.03);

    const TFeldStatistik& text = st.Felder[1];
    EXPECT_FALSE(text.HaeufigkeitGenau);
    EXPECT_NEAR(static_cast<double>(text.Verschieden), 13334, 13334 * 0.03);
    ASSERT_FALSE(text.Haeufigste.empty());
    // The frequent value stays first, its count too low by at most n / (kept + 1).
    EXPECT_EQ(text.Haeufigste[0].Wert, "X");
    EXPECT_LE(text.Haeufigste[0].Anzahl, 6667u);
    // 20000 / 257 is 77 in whole numbers, with 256 values kept, so at least 6,590 of the 6,667
    // must be left.
    EXPECT_GE(text.Haeufigste[0].Anzahl, 6667u - 20000u / 257u);
}

TEST(Statistik, CountingTableExactUpToItsBound) {
    // Room for 16 different values. The loop counts "0" once, "1" twice and so on up to "15"
    // sixteen times, which fills the table exactly to its bound and must still be exact.
    THaeufigkeit h(16);
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k <= i; ++k) h.Zaehle(std::to_string(i));
    EXPECT_TRUE(h.Genau());
    EXPECT_EQ(h.Verschieden(), 16u);
    EXPECT_EQ(h.Anzahl("15"), 16u);
    EXPECT_EQ(h.Anzahl("0"), 1u);
    EXPECT_EQ(h.Anzahl("nie"), 0u);
    const auto oben = h.Haeufigste(2);
    ASSERT_EQ(oben.size(), 2u);
    EXPECT_EQ(oben[0].Wert, "15");
    EXPECT_EQ(oben[1].Wert, "14");
    // The seventeenth different value finds no room and costs every kept count one. "15" falls
    // from 16 to 15, and "0" had only one and drops out. From now on the counts are lower bounds.
    h.Zaehle("neu");
    EXPECT_FALSE(h.Genau());
    EXPECT_EQ(h.Anzahl("15"), 15u);  // one less, as every kept count
    EXPECT_EQ(h.Anzahl("0"), 0u);    // gone
}

// A second thread that takes half the fields gives the same figures, and
// stops with the first.
TEST(Statistik, TwoThreadsGiveTheSameFigures) {
    TScratch scratch;
    TAdisModell modell;
    modell.Lies(scratch.Write("gross.ads", GrosseDatei()), PosixFileLayer());
    TEntitaetsSicht sicht(modell, modell.Leser());
    sicht.Zeige(0);
    TStatistikGrenzen eins, zwei;
    // The row count from which a second thread is used: never reached with SIZE_MAX, always with
    // 0. Everything else is equal, so a difference between a and b can only come from the threads.
    eins.NebenherAb = SIZE_MAX;
    zwei.NebenherAb = 0;
    const TEntitaetsStatistik a = BerechneStatistik(sicht, {}, nullptr, eins);
    const TEntitaetsStatistik b = BerechneStatistik(sicht, {}, nullptr, zwei);
    ASSERT_EQ(a.Felder.size(), 2u);
    ASSERT_EQ(b.Felder.size(), 2u);
    for (std::size_t f = 0; f < 2; ++f) {
        EXPECT_EQ(a.Felder[f].Feld, b.Felder[f].Feld);
        EXPECT_EQ(a.Felder[f].Vorhanden, b.Felder[f].Vorhanden);
        EXPECT_EQ(a.Felder[f].Verschieden, b.Felder[f].Verschieden);
        // Compared without a tolerance: dividing the fields between threads must not change the
        // numbers a quartile is taken from.
        EXPECT_EQ(a.Felder[f].Median, b.Felder[f].Median);
        ASSERT_EQ(a.Felder[f].Haeufigste.size(), b.Felder[f].Haeufigste.size());
        for (std::size_t i = 0; i < a.Felder[f].Haeufigste.size(); ++i)
            EXPECT_EQ(a.Felder[f].Haeufigste[i].Anzahl, b.Felder[f].Haeufigste[i].Anzahl);
    }
    TArbeit arbeit;
    // Stopped before the calculation starts, so the outcome does not hang on timing. A stopped run
    // hands back no fields at all, not half-counted ones.
    arbeit.Stoppe();
    const TEntitaetsStatistik halt = BerechneStatistik(sicht, {}, &arbeit, zwei);
    EXPECT_TRUE(halt.Abgebrochen);
    EXPECT_TRUE(halt.Felder.empty());
}

TEST(Statistik, StopsThroughTheWork) {
    TScratch scratch;
    TAdisModell modell;
    modell.Lies(scratch.Write("gross.ads", GrosseDatei()), PosixFileLayer());
    TEntitaetsSicht sicht(modell, modell.Leser());
    sicht.Zeige(0);
    TArbeit arbeit;
    arbeit.Stoppe();
    // The same stop with the default bounds, where the threads are left to the calculation's own
    // choice.
    const TEntitaetsStatistik st = BerechneStatistik(sicht, {}, &arbeit);
    EXPECT_TRUE(st.Abgebrochen);
    EXPECT_TRUE(st.Felder.empty());
}

// The charts' data: what each bar says, and the rows a click on it keeps.
TEST_F(StatistikTest, ChartBarsAndTheRowsTheyStandFor) {
    const TEntitaetsStatistik st = BerechneStatistik(sicht);
    // Does what a click on a bar does: runs the bar's selection over the view and returns the
    // value rows it keeps. The view is captured by reference, so a filter set later in the test
    // takes effect here.
    auto zeilen = [&](const TStatistikAuswahl& auswahl) {
        const TAuswahlErgebnis e = WaehleZeilen(sicht, auswahl);
        EXPECT_FALSE(e.abgebrochen || e.lesefehler || e.zuGross);
        return e.zeilen;
    };
    using V = std::vector<std::uint32_t>;

    const TDiagrammDaten histogramm = HistogrammDiagramm(sicht, st.Felder[0]);
    ASSERT_EQ(histogramm.Balken.size(), 20u);
    EXPECT_FALSE(histogramm.Anteil);
    EXPECT_EQ(histogramm.Balken[0].Beschriftung, QString::fromUtf8("0 – 49"));
    EXPECT_EQ(histogramm.Balken[0].Wert, 3);
    EXPECT_EQ(zeilen(histogramm.Balken[0].Auswahl), (V{0, 5, 6}));  // 001, 000, 007
    EXPECT_EQ(zeilen(histogramm.Balken[1].Auswahl), (V{1}));        // 050
    EXPECT_EQ(zeilen(histogramm.Balken[19].Auswahl), (V{8}));       // 999
    // Classes of decimals: the last includes the maximum, the others end before the next.
    const TDiagrammDaten kg = HistogrammDiagramm(sicht, st.Felder[3]);
    // A number on the border of two classes would be counted twice, and one in a gap not at all.
    // Either way the sum would miss the six numbers of 800109.
    std::uint64_t summe = 0;
    for (const TBalken& b : kg.Balken) summe += zeilen(b.Auswahl).size();
    EXPECT_EQ(summe, st.Felder[3].Zahlen);
    // Dates the German way.
    const TDiagrammDaten datum = HistogrammDiagramm(sicht, st.Felder[1]);
    ASSERT_FALSE(datum.Balken.empty());
    // The first class starts at the minimum, day 19372. The label is for the screen; the JSON
    // export writes the same day as 2023-01-15.
    EXPECT_TRUE(datum.Balken[0].Beschriftung.startsWith(QStringLiteral("15.01.2023")));
    // A field without numbers gives an empty chart and is no error.
    EXPECT_TRUE(HistogrammDiagramm(sicht, st.Felder[2]).Balken.empty());

    const TDiagrammDaten codes = HaeufigkeitsDiagramm(sicht, st.Felder[2]);
    // One bar per code of the set. "XX" occurs in the column but is not in the set, so it gets no
    // bar.
    ASSERT_EQ(codes.Balken.size(), 3u);
    EXPECT_EQ(codes.Balken[0].Beschriftung, QString::fromUtf8("ET – Aus Embryotransfer"));
    EXPECT_EQ(codes.Balken[0].Wert, 3);
    EXPECT_EQ(codes.Balken[1].Beschriftung, QString::fromUtf8("KB – Künstliche Besamung"));
    EXPECT_EQ(zeilen(codes.Balken[0].Auswahl), (V{0, 6, 8}));
    // Without a code set, the most frequent values.
    const TDiagrammDaten text = HaeufigkeitsDiagramm(sicht, st.Felder[5]);
    // "Apfel" leads with three. The others occur once each and follow by value: 12345, Kiwi,
    // Möhre.
    ASSERT_EQ(text.Balken.size(), 4u);
    EXPECT_EQ(text.Balken[0].Beschriftung, QStringLiteral("Apfel"));
    EXPECT_EQ(text.Balken[3].Beschriftung, QString::fromUtf8("Möhre"));
    EXPECT_EQ(zeilen(text.Balken[3].Auswahl), (V{5}));

    const TDiagrammDaten fehlend = FehlendDiagramm(sicht, st);
    ASSERT_EQ(fehlend.Balken.size(), 6u);
    // The bars are shares of the rows here, not counts as in the histogram.
    EXPECT_TRUE(fehlend.Anteil);
    EXPECT_EQ(fehlend.Balken[0].Beschriftung, QStringLiteral("800105"));
    EXPECT_DOUBLE_EQ(fehlend.Balken[0].Wert, 4.0 / 9.0);
    // "?" in rows 2 and 7, "|" in row 3 and blank in row 4: the click keeps every kind of absent
    // value.
    EXPECT_EQ(zeilen(fehlend.Balken[0].Auswahl), (V{2, 3, 4, 7}));

    // A filtered view: the bar's rows among those it shows.
    sicht.SetFilter(std::make_shared<const std::vector<std::uint32_t>>(V{0, 1, 2, 3}));
    // The bar was made before the filter and stood for rows 0, 6 and 8. Its selection is worked
    // out anew on the view, and only row 0 is left.
    EXPECT_EQ(zeilen(codes.Balken[0].Auswahl), (V{0}));
}

TEST_F(StatistikTest, CommandLineJsonShape) {
    const std::string lex = scratch.Write("lex.ads", LexikonDatei());
    const TLauf lauf = Exportiere({"--statistik", "--lexikon", lex, pfad});
    ASSERT_EQ(lauf.exit, 0) << lauf.err;
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(lauf.out), &fehler);
    ASSERT_EQ(fehler.error, QJsonParseError::NoError) << lauf.out;
    const QJsonArray entitaeten = doc.array();
    ASSERT_EQ(entitaeten.size(), 2);
    const QJsonObject e = entitaeten[0].toObject();
    EXPECT_EQ(e["entity"].toString(), "000011");
    // The export counts entities from 1, the view from 0.
    EXPECT_EQ(e["index"].toInt(), 1);
    EXPECT_EQ(e["rows"].toInt(), 9);
    EXPECT_FALSE(e["filtered"].toBool());
    const QJsonArray felder = e["fields"].toArray();
    ASSERT_EQ(felder.size(), 6);
    // Keys that every field has, whatever its kind, so a reader of the JSON need not test for
    // them. The kind may be null, as for the codes below, but the key is there.
    const QStringList immer = {
        "item",         "name",        "rows",     "present",        "missing",
        "unknown",      "blank",       "distinct", "distinct_exact", "most_frequent",
        "out_of_range", "not_fitting", "kind"};
    for (const auto& f : felder)
        for (const QString& schluessel : immer)
            EXPECT_TRUE(f.toObject().contains(schluessel)) << schluessel.toStdString();
    const QJsonObject nummer = felder[0].toObject();
    EXPECT_EQ(nummer["name"].toString(), "Nummer der Kalbung");
    EXPECT_EQ(nummer["kind"].toString(), "number");
    EXPECT_EQ(nummer["missing"].toInt(), 2);
    EXPECT_EQ(nummer["min"].toDouble(), 0);
    EXPECT_EQ(nummer["max"].toDouble(), 999);
    EXPECT_EQ(nummer["out_of_range"].toInt(), 1);
    EXPECT_TRUE(nummer["quantiles_exact"].toBool());
    EXPECT_EQ(nummer["histogram"].toArray().size(), 20);
    EXPECT_EQ(nummer["histogram"].toArray()[0].toObject()["count"].toInt(), 3);
    const QJsonObject datum = felder[1].toObject();
    EXPECT_EQ(datum["kind"].toString(), "date");
    EXPECT_EQ(datum["min"].toString(), "2023-01-15");
    EXPECT_EQ(datum["max"].toString(), "2024-03-05");
    // The middle of five dates: 2023-01-15, 2024-02-29, twice 2024-03-01 and 2024-03-05. 20231301
    // is not among them and is counted as not fitting.
    EXPECT_EQ(datum["median"].toString(), "2024-03-01");
    EXPECT_EQ(datum["not_fitting"].toInt(), 1);
    const QJsonArray codes = felder[2].toObject()["codes"].toArray();
    ASSERT_EQ(codes.size(), 3);
    EXPECT_EQ(codes[1].toObject()["meaning"].toString(), QString::fromUtf8("Künstliche Besamung"));
    EXPECT_TRUE(felder[2].toObject()["kind"].isNull());
    // Windows-1252 values come out as UTF-8.
    const QJsonArray haeufig = felder[5].toObject()["most_frequent"].toArray();
    ASSERT_EQ(haeufig.size(), 4);
    EXPECT_EQ(haeufig[0].toObject()["value"].toString(), "Apfel");
    EXPECT_EQ(haeufig[0].toObject()["count"].toInt(), 3);
    EXPECT_EQ(haeufig[3].toObject()["value"].toString(), QString::fromUtf8("Möhre"));
}

TEST_F(StatistikTest, CommandLineCsvAndWrongCalls) {
    // One line per field of the entity asked for, as many columns as the head.
    const TLauf eine = Exportiere({"--statistik", "--csv", "1", pfad});
    ASSERT_EQ(eine.exit, 0) << eine.err;
    std::istringstream zeilen(eine.out);
    std::string zeile;
    std::vector<std::string> alle;
    while (std::getline(zeilen, zeile)) alle.push_back(zeile);
    // The head and the six fields of entity 1; the second entity is left out.
    ASSERT_EQ(alle.size(), 7u);
    EXPECT_EQ(alle[0].rfind("\xEF\xBB\xBF"
                            "entity;index;item;name;rows;present;missing;unknown;blank;",
                            0),
              0u);
    const auto spalten = std::count(alle[0].begin(), alle[0].end(), ';');
    // Read in the order of the head: 9 rows, 5 present, 2 missing, 1 unknown, 1 blank, 5
    // different. The name is empty because this call gives no dictionary.
    EXPECT_EQ(alle[1].rfind("000011;1;800105;;9;5;2;1;1;5;true;number;5;0;999;", 0), 0u) << alle[1];
    // A decimal comma with the semicolon.
    EXPECT_NE(alle[4].find(";-4,5;1000;"), std::string::npos) << alle[4];
    for (std::size_t i = 1; i < alle.size(); ++i)
        EXPECT_EQ(std::count(alle[i].begin(), alle[i].end(), ';'), spalten) << alle[i];
    // All entities, with a comma and decimal points.
    const TLauf alleEntitaeten =
        Exportiere({"--statistik", "--format", "csv", "--separator", ",", pfad});
    ASSERT_EQ(alleEntitaeten.exit, 0);
    // The head, six fields of the first entity and one of the second.
    EXPECT_EQ(std::count(alleEntitaeten.out.begin(), alleEntitaeten.out.end(), '\n'), 8);
    EXPECT_NE(alleEntitaeten.out.find(",-4.5,1000,"), std::string::npos);
    EXPECT_NE(alleEntitaeten.out.find("000022,2,800201,"), std::string::npos);

    // Each of these options is refused together with the statistics. The exit code is 2, and the
    // message has to name --statistik so that the user sees which combination is meant.
    for (const auto& args : {std::vector<std::string>{"--statistik", "--format", "jsonl", pfad},
                             std::vector<std::string>{"--statistik", "--summary", pfad},
                             std::vector<std::string>{"--statistik", "--ziel", "x", pfad}}) {
        const TLauf falsch = Exportiere(args);
        EXPECT_EQ(falsch.exit, 2) << args[1];
        EXPECT_NE(falsch.err.find("--statistik"), std::string::npos) << falsch.err;
    }
}

}  // namespace
