// The index of every line of a file: line starts by the check's rules, lines
// read back in any order, the marks that keep a jump short, finding in lines;
// and the model's note of where each definition stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "TFileSource.h"
#include "Talvo_Modell.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenIndex.h"
#include "Talvo_ZeilenLeser.h"
#include "TestFiles.h"

namespace {

// Baue replaces all three objects for new content and Pruefe then compares every line, so a test
// can run many files through one fixture. Line numbers here count from 0 and starts are byte
// offsets in the file.
class ZeilenIndexTest : public ::testing::Test {
  protected:
    // Indexes these bytes; the reader then reads the lines back.
    void Baue(const std::string& inhalt, bool lf = false) {
        // The counter gives each call a name of its own (z1.ads, z2.ads), so a test that calls
        // Baue in a loop does not write over the file of the case before.
        const std::string pfad = scratch.Write("z" + std::to_string(++dateien) + ".ads", inhalt);
        auto quelle = std::make_shared<TFileSource>(pfad, PosixFileLayer());
        leser = std::make_unique<TZeilenLeser>(quelle);
        // The reader and the index must be given the same lf, or the two would disagree on where a
        // line ends.
        leser->SetLfEndetZeile(lf);
        index = std::make_unique<TZeilenIndex>(lf);
        // Building goes through a reader of its own, so leser starts its first read with no
        // position left from the build.
        TZeilenLeser bauLeser(quelle);
        ASSERT_TRUE(index->Baue(bauLeser));
        // Made last, from the new index and reader: on a repeated call the old zeilen belongs to
        // objects already replaced above.
        zeilen = std::make_unique<TDateiZeilen>(*index, *leser);
    }
    // Every line's start and text, first to last and last to first.
    void Pruefe(const std::vector<std::uint64_t>& starts, const std::vector<std::string>& texte) {
        const TZeilenIndex::TStand stand = index->Stand();
        EXPECT_TRUE(stand.fertig);
        ASSERT_EQ(stand.zeilen, starts.size());
        for (int runde = 0; runde < 2; ++runde) {
            for (std::size_t i = 0; i < starts.size(); ++i) {
                // For three lines the second round asks for 2, 1, 0, so each line lies before the
                // one just read and reading on from there cannot find it.
                const std::size_t n = runde == 0 ? i : starts.size() - 1 - i;
                SCOPED_TRACE("line " + std::to_string(n));
                EXPECT_EQ(zeilen->Start(n), starts[n]);
                // The limit of 1 MiB is far above any line passed in here, so the text must come
                // back whole.
                EXPECT_EQ(zeilen->Zeile(n, 1 << 20), texte[n]);
            }
        }
        EXPECT_EQ(zeilen->Start(starts.size()), std::nullopt);
    }

    // Members are destroyed from the bottom up: zeilen goes before the index and reader it was
    // made from, and scratch goes last.
    TScratch scratch;
    int dateien = 0;
    std::unique_ptr<TZeilenLeser> leser;
    std::unique_ptr<TZeilenIndex> index;
    std::unique_ptr<TDateiZeilen> zeilen;
};

TEST_F(ZeilenIndexTest, LineStartsByTheCheckRules) {
    struct TFall {
        const char* name;
        std::string inhalt;
        bool lf;
        // Offsets count the bytes of the line ends too: in "A\r\r\nB\r\n" the A and its three end
        // bytes take 0 to 3, so B starts at 4.
        std::vector<std::uint64_t> starts;
        std::vector<std::string> texte;
    } const faelle[] = {
        {"crlf", "DH1\r\nVN2\r\nZN\r\n", false, {0, 5, 10}, {"DH1", "VN2", "ZN"}},
        {"lone cr", "A\rBB\rC", false, {0, 2, 5}, {"A", "BB", "C"}},
        {"cr cr lf: one line end", "A\r\r\nB\r\n", false, {0, 4}, {"A", "B"}},
        {"cr cr without lf: an empty line", "A\r\rB", false, {0, 2, 3}, {"A", "", "B"}},
        {"lf where a line starts: an empty line", "A\r\n\nB", false, {0, 3, 4}, {"A", "", "B"}},
        {"last line without end", "A\r\nBC", false, {0, 3}, {"A", "BC"}},
        {"ctrl-z ends the file", "A\r\nB\r\n\x1a\r\nX\r\n", false, {0, 3}, {"A", "B"}},
        {"ctrl-z inside a line", "A\r\nB\x1aX\r\nY", false, {0, 3}, {"A", "B"}},
        {"lf is text", "A\nB\r\nC", false, {0, 5}, {"A\nB", "C"}},
        {"lf ends lines", "A\nB\r\n\nC", true, {0, 2, 5, 6}, {"A", "B", "", "C"}},
        {"empty file", "", false, {}, {}},
        {"only ctrl-z", "\x1a", false, {}, {}},
        {"a blank line", "A\r\n \r\nB", false, {0, 3, 6}, {"A", " ", "B"}},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.name);
        Baue(f.inhalt, f.lf);
        Pruefe(f.starts, f.texte);
    }
}

TEST_F(ZeilenIndexTest, AHugeLineGetsAMarkAfterItAndIsReadInPart) {
    // Several times kAbstand and not a multiple of it, so the line's end does not fall on such a
    // step.
    const std::string lang(3 * TZeilenIndex::kAbstand + 17, 'x');
    Baue("DH1\r\n" + lang + "\r\nZN\r\n");
    const std::uint64_t nach = 5 + lang.size() + 2;
    EXPECT_EQ(zeilen->Start(2), nach);
    EXPECT_EQ(zeilen->Zeile(2, 100), "ZN");
    EXPECT_EQ(zeilen->Zeile(1, 10), "xxxxxxxxxx");
    // The line after the huge one is found from its own mark, not by reading it.
    EXPECT_EQ(index->MarkeVor(2).zeile, 2u);
    EXPECT_EQ(index->MarkeVor(2).offset, nach);
}

TEST_F(ZeilenIndexTest, ManyLinesInAnyOrderAndFewMarks) {
    std::string inhalt;
    std::vector<std::uint64_t> starts;
    std::vector<std::string> texte;
    for (int i = 0; i < 2000; ++i) {
        starts.push_back(inhalt.size());
        texte.push_back("VN" + std::to_string(i));
        // Line ends of every kind the reader knows, mixed.
        inhalt += texte.back() + (i % 3 == 0 ? "\r\n" : "\r");
    }
    Baue(inhalt);
    Pruefe(starts, texte);
    // A mark every kJeMarke lines and none between: the mark before a line is
    // the last multiple of kJeMarke, at that line's start.
    for (std::uint64_t n = 0; n < 2000; ++n) {
        const TZeilenIndex::TMarke m = index->MarkeVor(n);
        // The remainder is what lies past the last mark: line kJeMarke + 3 goes back to line
        // kJeMarke, and a multiple is its own mark.
        ASSERT_EQ(m.zeile, n - n % TZeilenIndex::kJeMarke) << n;
        ASSERT_EQ(m.offset, starts[m.zeile]) << n;
    }
    std::vector<std::size_t> folge(2000);
    for (std::size_t i = 0; i < folge.size(); ++i) folge[i] = i;
    // The fixed seed repeats the same order on every run with the same standard library, so a
    // failure can be reproduced.
    std::shuffle(folge.begin(), folge.end(), std::mt19937(7));
    for (const std::size_t n : folge) ASSERT_EQ(zeilen->Zeile(n, 100), texte[n]) << n;
}

TEST_F(ZeilenIndexTest, FindsForwardsAndBackwardsAndAround) {
    std::string inhalt;
    for (int i = 0; i < 1000; ++i)
        inhalt += (i == 300 || i == 700 ? "CN Treffer " : "VN000011 ") + std::to_string(i) + "\r\n";
    Baue(inhalt);
    const TSuchMuster muster("treffer", false, false);
    struct TFall {
        std::uint64_t ab;
        bool vorwaerts;
        std::uint64_t zeile;
        bool umgelaufen;
    } const faelle[] = {
        {0, true, 300, false},    {300, true, 700, false},  {800, true, 300, true},
        {800, false, 700, false}, {700, false, 300, false}, {200, false, 700, true},
        {300, false, 700, true},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.ab) + (f.vorwaerts ? " forwards" : " backwards"));
        const TZeilenTreffer t = SucheZeile(*index, *leser, muster, f.ab, f.vorwaerts);
        EXPECT_TRUE(t.gefunden);
        EXPECT_EQ(t.zeile, f.zeile);
        EXPECT_EQ(t.umgelaufen, f.umgelaufen);
    }
    // The line searched from comes last; a text in no line is not found.
    const TZeilenTreffer selbst =
        SucheZeile(*index, *leser, TSuchMuster("Treffer 300", true, false), 300, true);
    EXPECT_TRUE(selbst.gefunden && selbst.umgelaufen && selbst.zeile == 300);
    // Without a hit the search must end after one round instead of circling.
    EXPECT_FALSE(SucheZeile(*index, *leser, TSuchMuster("fehlt", false, false), 0, true).gefunden);
}

TEST(ZeilenArtTest, ByTheFirstCharacter) {
    const std::pair<const char*, TZeilenArt> faelle[] = {
        {"DH000011", TZeilenArt::Definition},
        {"DN000011", TZeilenArt::Definition},
        {"VN000011", TZeilenArt::Wert},
        {"ZN", TZeilenArt::Ende},
        {"EN", TZeilenArt::Ende},
        {"CN x", TZeilenArt::Kommentar},
        {"RN000011", TZeilenArt::Anfrage},
        {"QN000011", TZeilenArt::Anfrage},
        {"XN", TZeilenArt::Sonstige},
        {"", TZeilenArt::Sonstige},
    };
    // The empty line has no first character to look at and must still give Sonstige.
    for (const auto& [zeile, art] : faelle) EXPECT_EQ(ZeilenArt(zeile), art) << zeile;
}

TEST(ModellDefinitionTest, EachDefinitionKnowsItsLineAndRepeat) {
    TScratch scratch;
    TAdisModell modell;
    modell.Lies(scratch.Write("d.ads",
                              "DH00001100800101030\r\nVN000011abc\r\nCN x\r\n"
                              "DH00002200800201030\r\nVN000022abc\r\n"
                              "DH00001100800101030\r\nVN000011def\r\nZN\r\n"),
                PosixFileLayer());
    ASSERT_EQ(modell.Anzahl(), 3u);
    const std::pair<std::uint64_t, std::uint32_t> erwartet[] = {{1, 0}, {4, 0}, {6, 1}};
    for (std::size_t e = 0; e < 3; ++e) {
        EXPECT_EQ(modell.Entitaet(e).DefinitionZeile, erwartet[e].first) << e;
        EXPECT_EQ(modell.Entitaet(e).Wiederholung, erwartet[e].second) << e;
    }
}

}  // namespace
