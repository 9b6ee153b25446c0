/*
 * Reads the version out of 990001 headers and finds a folder's dictionary by it. KopfVersion is
 * tested alone on small byte strings, then TLexikonWahl on a scratch folder the fixture fills. The
 * selector works through a file layer that counts opens per path, so the tests can tell a look at
 * the header from a full load, and a kept dictionary from one read again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>
#include <string>

#include "AdisBlock.h"
#include "EInOutError.h"
#include "LexikonVersionen.h"
#include "Talvo_Lexikon.h"
#include "Talvo_LexikonWahl.h"
#include "TestFiles.h"

namespace {

const std::string K = "\r\n";

const std::string kDaten = "DH00001100800105030" + K + "VN000011123" + K + "ZN" + K;

TEST(KopfVersion, ReadsTheHeaderBeforeTheData) {
    // In among_other_items the value line holds abc for the three-wide first item, so the version
    // starts after it and 3.0 is cut from the next eight characters.
    const struct {
        const char* name;
        std::string bytes;
        // Three outcomes: a version, an empty string for a header that gives none, and nullopt
        // where no header stands before the data. Blanks around the value go, so " 2.1 " reads as
        // 2.1.
        std::optional<std::string> version;
    } faelle[] = {
        {"header_first", Kopf("2.0") + kDaten, "2.0"},
        {"after_bom_comment_and_blank_line",
         "\xEF\xBB\xBF"
         "CN Kopf" +
             K + "   " + K + Kopf(" 2.1 ") + kDaten,
         "2.1"},
        {"among_other_items",
         "DH9900010090000103000900009080" + K + "VN990001abc3.0     " + K + "ZN" + K + kDaten,
         "3.0"},
        {"first_value_line_counts",
         "DH99000100900009080" + K + "VN9900014.0     " + K + "VN9900015.0     " + K + "ZN" + K,
         "4.0"},
        {"lf_line_ends", "DH99000100900009080\nVN9900012.0\nZN\n" + kDaten, "2.0"},
        {"no_value", Kopf("????????") + kDaten, ""},
        {"unknown_to_the_sender", Kopf("||||||||") + kDaten, ""},
        {"header_without_the_item", Block("990001", {{"900001", 4}}, {{"abcd"}}) + kDaten, ""},
        {"no_header", kDaten, std::nullopt},
        {"header_after_the_data", kDaten + Kopf("2.0"), std::nullopt},
        {"empty", "", std::nullopt},
    };
    TScratch s;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(KopfVersion(s.Write("d.ads", f.bytes), PosixFileLayer()), f.version);
    }
    // A missing file raises, so it cannot pass for a file without a header.
    EXPECT_THROW((void)KopfVersion(s.Path() + "/fehlt.ads", PosixFileLayer()), EInOutError);
}

// Counts the files opened, and refuses those whose name has "gesperrt".
class TZaehlendeDateien final : public TRealFiles {
  public:
    int OpenRead(const std::string& path) override {
        ++geoeffnet[path];
        if (path.find("gesperrt") != std::string::npos) return -EACCES;
        return TRealFiles::OpenRead(path);
    }
    std::map<std::string, int> geoeffnet;
};

class LexikonWahlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eins_ = s_.Write("v1.ads", LexikonEins());
        // Upper-case extension, to be listed like the lower-case ones.
        zwei_ = s_.Write("v2.ADS", LexikonZwei());
        // The header after the dictionary's rows: only loading finds it.
        spaet_ = s_.Write("spaet.ads", LexikonDatei() + Kopf("3.0"));
        // A data file naming 2.0 first by name: no dictionary, passed over.
        daten_ = s_.Write("daten.ads", Kopf("2.0") + kDaten);
        // A complete dictionary, so the refused open is the only thing that keeps it out.
        s_.Write("gesperrt.ads", Kopf("2.0") + LexikonDatei());
        // The same bytes under another extension: must not be listed.
        s_.Write("notiz.txt", Kopf("2.0") + LexikonDatei());
    }

    TScratch s_;
    std::string eins_, zwei_, spaet_, daten_;
    TZaehlendeDateien dateien_;
};

TEST_F(LexikonWahlTest, ListsTheFoldersDictionariesWithTheirVersions) {
    TLexikonWahl wahl(dateien_);
    const std::vector<TLexikonDatei>& liste = wahl.Liste(s_.Path());
    ASSERT_EQ(liste.size(), 5u);  // by name, any case of ".ads"
    EXPECT_EQ(liste[0].Pfad, daten_);
    EXPECT_EQ(liste[0].Version, "2.0");
    EXPECT_EQ(liste[0].Fehler, "");  // known only once it is loaded
    EXPECT_EQ(liste[1].Pfad, s_.Path() + "/gesperrt.ads");
    EXPECT_EQ(liste[1].Fehler, "Dateizugriff verweigert");
    EXPECT_EQ(liste[2].Version, "3.0");
    EXPECT_EQ(liste[3].Version, "1.0");
    EXPECT_EQ(liste[4].Pfad, zwei_);
    EXPECT_EQ(liste[4].Version, "2.0");
    // The header in front costs a look at the file; one behind it a load.
    EXPECT_EQ(dateien_.geoeffnet[eins_], 1);
    EXPECT_EQ(dateien_.geoeffnet[spaet_], 2);
}

TEST_F(LexikonWahlTest, ChoosesByVersionAndKeepsWhatItLoaded) {
    TLexikonWahl wahl(dateien_);
    // Matching is exact: neither an empty version nor "1.0 " with its closing blank finds
    // anything, although the header's own value is read without its blanks.
    const struct {
        const char* version;
        std::string pfad;  // empty: none
    } faelle[] = {
        {"1.0", eins_}, {"2.0", zwei_}, {"3.0", spaet_}, {"9.9", ""}, {"", ""}, {"1.0 ", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.version);
        const TLexikonTreffer t = wahl.Waehle(s_.Path(), f.version);
        EXPECT_EQ(t.Pfad, f.pfad);
        EXPECT_EQ(t.Lexikon != nullptr, !f.pfad.empty());
        if (t.Lexikon) {
            EXPECT_EQ(t.Lexikon->Version(), f.version);
            EXPECT_EQ(t.Version, f.version);
        }
    }
    // The data file that named 2.0 was tried and is marked.
    EXPECT_EQ(wahl.Liste(s_.Path())[0].Fehler, "„" + daten_ + "“ ist kein Datenlexikon");
    EXPECT_EQ(wahl.Waehle(s_.Path(), "2.0").Lexikon->Item("800105")->Laenge, 5);

    // Nothing is read again while nothing changed; a changed file is.
    const auto vorher = dateien_.geoeffnet;
    const auto erster = wahl.Waehle(s_.Path(), "1.0").Lexikon;
    EXPECT_EQ(dateien_.geoeffnet, vorher);
    // Compares the object itself, so an equal dictionary loaded anew would fail.
    EXPECT_EQ(wahl.Waehle(s_.Path(), "1.0").Lexikon, erster);
    // "1.1" is as long as "1.0"; the added CN line changes the file's size as well as its bytes.
    s_.Write("v1.ads", Kopf("1.1") + LexikonDatei() + "CN laenger" + K);
    // No file says 1.0 any more, so the dictionary kept from the earlier load must not be
    // returned.
    EXPECT_EQ(wahl.Waehle(s_.Path(), "1.0").Lexikon, nullptr);
    const TLexikonTreffer neu = wahl.Waehle(s_.Path(), "1.1");
    ASSERT_NE(neu.Lexikon, nullptr);
    EXPECT_EQ(neu.Pfad, eins_);
}

// An empty list would look like a folder without dictionaries, so both calls have to raise.
TEST_F(LexikonWahlTest, AFolderThatCannotBeListedRaises) {
    TLexikonWahl wahl(dateien_);
    EXPECT_THROW((void)wahl.Liste(s_.Path() + "/fehlt"), EInOutError);
    EXPECT_THROW((void)wahl.Waehle(eins_, "1.0"), EInOutError);  // a file, no folder
}

}  // namespace
