// Line ends as other programs write them, and files without the header line
// "DH": every consumer of the file's lines counts them alike (the reader, the
// model's line numbers, reading back, the counter, the index of the file's
// lines, the check), one table of byte sequences fed to all of them; and both
// tools say what they cannot read as it was meant.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "TFileSource.h"
#include "TTextFile.h"
#include "TZeilenZaehler.h"
#include "Talvo_Befund.h"
#include "Talvo_Export.h"
#include "Talvo_Leser.h"
#include "Talvo_Modell.h"
#include "Talvo_Pruefen.h"
#include "Talvo_Pruefung.h"
#include "Talvo_ZeilenIndex.h"
#include "Talvo_ZeilenLeser.h"
#include "TestFiles.h"
#include "Werkzeuge.h"

namespace {

// A value line as each consumer sees it: its line of the file and its offset.
struct TOrt {
    std::uint64_t zeile, offset;
    friend bool operator==(const TOrt&, const TOrt&) = default;
};

void PrintTo(const TOrt& o, std::ostream* os) { *os << o.zeile << '@' << o.offset; }

struct TZeilenFall {
    const char* name;
    std::string bytes;
    bool lf;
    std::vector<std::uint64_t> wertzeilen;  // the value lines' numbers, as an editor shows them
    std::uint64_t zeilen;                   // all lines of the file
};

void PrintTo(const TZeilenFall& f, std::ostream* os) { *os << f.name; }

// "DH000011" defines no field, so each value line "VN000011x" is one byte
// longer than its definition: the check names every one of them (S15).
const TZeilenFall kZeilenFaelle[] = {
    {"cr_lf", "DH000011\r\nVN000011a\r\nVN000011b\r\n", false, {2, 3}, 3},
    {"cr_cr_lf", "DH000011\r\r\nVN000011a\r\r\nVN000011b\r\r\n", false, {2, 3}, 3},
    {"lf_after_last_cr_lf", "DH000011\r\nVN000011a\r\nVN000011b\r\n\n", false, {2, 3}, 4},
    {"last_line_without_end", "DH000011\r\nVN000011a\r\nVN000011b", false, {2, 3}, 3},
    {"cr_then_cr_cr_lf", "DH000011\r\r\r\nVN000011a\r\nVN000011b", false, {3, 4}, 4},
    {"cr_cr_without_lf", "DH000011\r\rVN000011a\r\nVN000011b\r\r", false, {3, 4}, 5},
    {"cr_only", "DH000011\rVN000011a\r\rVN000011b\r", false, {2, 4}, 4},
    {"lf_where_lines_start", "\nDH000011\r\n\nVN000011a\r\n\n\nVN000011b\r\n", false, {4, 7}, 7},
    {"bom_then_lf", "\xEF\xBB\xBF\nDH000011\r\nVN000011a\r\n", false, {3}, 3},
    {"lf_read_with_lf", "DH000011\nVN000011a\n\nVN000011b\n", true, {2, 4}, 4},
    {"mixed_read_with_lf", "DH000011\r\nVN000011a\nVN000011b\r\r\n\n", true, {2, 3}, 4},
    {"lf_then_cr_at_line_starts", "DH000011\r\n\n\rVN000011a\r\n", false, {4}, 4},
    {"bom_then_cr_cr", "\xEF\xBB\xBF\r\rDH000011\r\nVN000011a", false, {4}, 4},
    // A byte order mark alone is no line, as an empty file has none.
    {"bom_only", "\xEF\xBB\xBF", false, {}, 0},
    {"bom_then_ctrl_z", "\xEF\xBB\xBF\x1a", false, {}, 0},
    {"ctrl_z_ends_the_file",
     "DH000011\r\nVN000011a\r\nVN000011b\x1a\r\nVN000011c\r\n",
     false,
     {2, 3},
     3},
    {"cr_cr_lf_cut_after_cr_cr", "DH000011\r\r\nVN000011a\r\r\r\nVN000011b\r\r", false, {2, 4}, 5},
    {"lf_mode_cr_then_lf_line", "DH000011\rVN000011a\n\r\nVN000011b\r\r\n", true, {2, 4}, 4},
};

class Zeilenenden : public ::testing::TestWithParam<TZeilenFall> {};

TEST_P(Zeilenenden, ReaderModelReadingBackAndCheckCountAlike) {
    const TZeilenFall& f = GetParam();
    TScratch scratch;
    const std::string pfad = scratch.Write("z.ads", f.bytes);

    // The reader's lines.
    std::vector<TOrt> leser;
    std::uint64_t zeilen = 0;
    {
        TFileSource quelle(pfad, PosixFileLayer());
        TTextFile datei(quelle, f.lf);
        std::string_view line;
        while (datei.ReadLine(line)) {
            zeilen = datei.LineNumber();
            if (line.substr(0, 1) == "V") leser.push_back({datei.LineNumber(), datei.LineOffset()});
        }
    }
    ASSERT_EQ(leser.size(), f.wertzeilen.size());
    for (std::size_t i = 0; i < leser.size(); ++i) EXPECT_EQ(leser[i].zeile, f.wertzeilen[i]);
    EXPECT_EQ(zeilen, f.zeilen);

    // The model counts line ends between value lines; each is read back whole.
    TAdisModell modell;
    TLeseOptionen optionen;
    optionen.lfEndetZeile = f.lf;
    const TLeseErgebnis gelesen = modell.Lies(pfad, PosixFileLayer(), optionen);
    EXPECT_FALSE(gelesen.lfOhneCr);
    ASSERT_EQ(modell.Anzahl(), leser.empty() ? 0u : 1u);
    if (!leser.empty()) {
        const TEntitaet& e = modell.Entitaet(0);
        ASSERT_EQ(modell.Zeilen(0), leser.size());
        std::vector<TOrt> imModell;
        std::uint64_t vorige = 0;
        for (std::size_t i = 0; i < leser.size(); ++i) {
            const std::string_view zeile = modell.Zeile(e, i);
            EXPECT_EQ(zeile.substr(0, 8), "VN000011");
            EXPECT_EQ(zeile.size(), 9u);
            vorige = modell.DateiZeileNach(*modell.Leser(), e, i, vorige);
            EXPECT_EQ(modell.DateiZeile(e, i), vorige);
            imModell.push_back({vorige, leser[i].offset});
        }
        EXPECT_EQ(imModell, leser);
    }

    // The counter alone, from the start of the first line to each value line.
    const std::size_t bom = f.bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    for (const TOrt& o : leser) {
        TZeilenZaehler zaehler(f.lf);
        zaehler.Weiter(std::string_view(f.bytes).substr(bom, o.offset - bom));
        EXPECT_EQ(zaehler.Ende() + 1, o.zeile);
    }

    // The index of the file's lines, and each line found from it.
    {
        TZeilenLeser lesen(std::make_shared<TFileSource>(pfad, PosixFileLayer()));
        TZeilenIndex index(f.lf);
        ASSERT_TRUE(index.Baue(lesen));
        EXPECT_EQ(index.Stand().zeilen, f.zeilen);
        TDateiZeilen dateiZeilen(index, lesen);
        for (const TOrt& o : leser) EXPECT_EQ(dateiZeilen.Start(o.zeile - 1), o.offset);
    }

    // The check, in one piece and byte by byte.
    for (const std::size_t stueck : {f.bytes.size(), std::size_t{1}}) {
        SCOPED_TRACE(stueck);
        TBefundSammlung sammlung(100);
        TPruefOptionen pruefOptionen;
        pruefOptionen.lfEndetZeile = f.lf;
        TPruefung pruefung(sammlung, pruefOptionen);
        for (std::size_t i = 0; i < f.bytes.size(); i += stueck)
            pruefung.Weiter(std::string_view(f.bytes).substr(i, stueck));
        const TPruefErgebnis ergebnis = pruefung.Ende(f.bytes.size());
        EXPECT_EQ(ergebnis.zeilen, f.zeilen);
        std::vector<TOrt> befunde;
        for (const TBefund& b : sammlung.Befunde())
            if (b.Regel == TRegel::S15) befunde.push_back({b.Zeile, b.Offset});
        EXPECT_EQ(befunde, leser);
    }
}

INSTANTIATE_TEST_SUITE_P(Folgen, Zeilenenden, ::testing::ValuesIn(kZeilenFaelle),
                         [](const auto& fall) { return std::string(fall.param.name); });

// The search that keeps 64 bytes at a time finds what the search of one
// piece finds, from every start, walked forward as the reader walks and
// backward, where the bytes end anywhere and line ends lie at both sides of
// the 64-byte steps.
TEST(ZeilenendeSucheAllein, FindsWhatTheSearchOfOnePieceFinds) {
    struct TFall {
        const char* name;
        std::vector<std::pair<std::size_t, char>> enden;
    };
    const TFall faelle[] = {
        {"none", {}},
        {"at_the_steps", {{0, '\r'}, {63, '\r'}, {64, '\r'}, {127, '\n'}, {128, '\r'}}},
        {"cr_lf_over_a_step", {{63, '\r'}, {64, '\n'}, {191, '\r'}, {192, '\n'}}},
        {"lf_only", {{5, '\n'}, {70, '\n'}, {250, '\n'}}},
        {"dense", {{1, '\r'}, {2, '\n'}, {3, '\r'}, {4, '\r'}, {5, '\n'}, {66, '\r'}}},
        {"last_bytes", {{298, '\r'}, {299, '\n'}}},
    };
    for (const TFall& f : faelle) {
        std::string bytes(300, 'x');
        for (const auto& [wo, was] : f.enden) bytes[wo] = was;
        for (const bool lf : {false, true}) {
            for (const std::size_t laenge : {std::size_t{300}, std::size_t{130}, std::size_t{64},
                                             std::size_t{63}, std::size_t{0}}) {
                SCOPED_TRACE(std::string(f.name) + (lf ? " lf " : " ") + std::to_string(laenge));
                const char* const b = bytes.data();
                const char* const ende = b + laenge;
                TZeilenendeSuche vor(lf);
                for (const char* p = b; p < ende;) {
                    const char* q = vor.Naechstes(p, ende);
                    ASSERT_EQ(q - b, NaechstesZeilenende(p, ende, lf) - b) << p - b;
                    p = q + 1;
                }
                TZeilenendeSuche jede(lf), rueckwaerts(lf);
                for (std::size_t i = 0; i <= laenge; ++i) {
                    const char* p = b + i;
                    const char* r = b + (laenge - i);
                    ASSERT_EQ(jede.Naechstes(p, ende) - b, NaechstesZeilenende(p, ende, lf) - b)
                        << i;
                    ASSERT_EQ(rueckwaerts.Naechstes(r, ende) - b,
                              NaechstesZeilenende(r, ende, lf) - b)
                        << laenge - i;
                }
            }
        }
    }
}

// Lines of every length up to a few hundred bytes and every kind of end,
// over several of the reader's blocks: the reader finds each where one pass
// over the whole file in one piece does. Its buffer is filled anew with every
// block: what the search saw of the block before must not count, even where
// the next block's first search starts at the same place of the buffer (the
// second file: empty lines up to there, and a line end right after).
class ZeilenendeSuche : public ::testing::TestWithParam<int> {};

TEST_P(ZeilenendeSuche, ReaderFindsLinesOverBlocksAsOnePieceDoes) {
    constexpr std::size_t k = TTextFile::kBlockSize;
    std::string bytes;
    if (GetParam() == 0) {
        const char* const enden[] = {"\r\n", "\r", "\r\r\n", "\r\n\n", "\n", "\r\r"};
        for (std::size_t i = 0; bytes.size() < 2 * k + 5000; ++i)
            bytes += std::string(i * 37 % 211, static_cast<char>('a' + i % 26)) + enden[i % 6];
    } else {
        bytes = std::string(k - 41, 'x') + "\r" + std::string(39, 'y') + "\r" + "\n" +
                std::string(k - 63, '\n') + "ab\rcd\r\n";
    }
    // What one pass over all of it finds: each line's start and bytes.
    struct TEinStueck {
        bool lf;
        std::vector<std::pair<std::uint64_t, std::string>> zeilen{};
        std::uint64_t anfang = 0;
        std::string jetzt{};
        void Anfang(std::uint64_t offset) {
            anfang = offset;
            jetzt.clear();
        }
        const char* Suche(const char* p, const char* ende) const {
            return NaechstesZeilenende(p, ende, lf);
        }
        void Inhalt(const char* p, const char* q) { jetzt.append(p, q); }
        void Besonders(const char* p) { jetzt += *p; }
        bool Zeile() {
            zeilen.emplace_back(anfang, jetzt);
            return true;
        }
        void Art(TZeilenScanner::TArt /*art*/) {}
        void LeerLf() {}
    };
    TScratch scratch;
    const std::string pfad = scratch.Write("bloecke.ads", bytes);
    for (const bool lf : {false, true}) {
        SCOPED_TRACE(lf);
        TEinStueck erwartet{lf};
        TZeilenScanner scanner(lf);
        scanner.Weiter(bytes.data(), bytes.data() + bytes.size(), 0, erwartet);
        scanner.Ende(erwartet);

        TFileSource quelle(pfad, PosixFileLayer());
        TTextFile datei(quelle, lf);
        std::vector<std::pair<std::uint64_t, std::string>> gelesen;
        std::string_view line;
        while (datei.ReadLine(line)) gelesen.emplace_back(datei.LineOffset(), line);
        ASSERT_EQ(gelesen.size(), erwartet.zeilen.size());
        for (std::size_t i = 0; i < gelesen.size(); ++i)
            ASSERT_EQ(gelesen[i], erwartet.zeilen[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Dateien, ZeilenendeSuche, ::testing::Values(0, 1));

// Files as third-party writers make them.
const std::vector<std::string> kZeilen = {"DH00001100800105052", "VN000011ABCDE", "VN000011FGHIJ",
                                          "ZN"};

std::string Verbunden(const std::vector<std::string>& zeilen, const std::string& ende) {
    std::string s;
    for (const std::string& z : zeilen) s += z + ende;
    return s;
}

// A C# export run on a Linux host: WriteLine ends each line with LF alone.
std::string CsharpAufLinux() { return Verbunden(kZeilen, "\n"); }
// Python's print after lines joined with CR LF adds one LF of its own.
std::string PythonPrint() { return Verbunden(kZeilen, "\r\n") + "\n"; }
// A Windows program writing "\r\n" to a file opened in text mode.
std::string WindowsTextmodus() { return Verbunden(kZeilen, "\r\r\n"); }
// A .NET library that writes no "DH": its blocks start with "DN".
std::string OhneDh() {
    return Verbunden({"DN00001100800105052", "VN000011ABCDE", "VN000011FGHIJ", "ZN",
                      "DN00002200800201030", "VN000022AAA", "ZN"},
                     "\r\n");
}

struct TLese {
    TLeseErgebnis ergebnis;
    std::size_t entitaeten = 0, zeilen = 0;
};

TLese Lies(const std::string& bytes, bool lf = false, bool ohneKopf = false) {
    TScratch scratch;
    TAdisModell modell;
    TLeseOptionen optionen;
    optionen.lfEndetZeile = lf;
    optionen.ohneKopf = ohneKopf;
    TLese l;
    l.ergebnis = modell.Lies(scratch.Write("w.ads", bytes), PosixFileLayer(), optionen);
    l.entitaeten = modell.Anzahl();
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) l.zeilen += modell.Zeilen(e);
    return l;
}

TEST(Schreiber, ReaderTellsWhatItCouldNotReadAsMeant) {
    const TLese csharp = Lies(CsharpAufLinux());
    EXPECT_TRUE(csharp.ergebnis.lfOhneCr);
    const TLese csharpLf = Lies(CsharpAufLinux(), true);
    EXPECT_FALSE(csharpLf.ergebnis.lfOhneCr);
    EXPECT_EQ(csharpLf.zeilen, 2u);

    const TLese python = Lies(PythonPrint());
    EXPECT_FALSE(python.ergebnis.lfOhneCr);
    EXPECT_FALSE(python.ergebnis.crCrLf);
    EXPECT_EQ(python.zeilen, 2u);

    const TLese windows = Lies(WindowsTextmodus());
    EXPECT_TRUE(windows.ergebnis.crCrLf);
    EXPECT_FALSE(windows.ergebnis.lfOhneCr);
    EXPECT_EQ(windows.zeilen, 2u);

    // An LF inside a value of a CR LF file is a character of it, no line end.
    const TLese streu = Lies(Verbunden({"DH00001100800105052", "VN000011AB\nDE", "ZN"}, "\r\n"));
    EXPECT_FALSE(streu.ergebnis.lfOhneCr);
    EXPECT_EQ(streu.zeilen, 1u);

    const TLese ohne = Lies(OhneDh());
    EXPECT_TRUE(ohne.ergebnis.beginntOhneDh);
    EXPECT_EQ(ohne.ergebnis.zeilenOhneKopf, 3u);
    EXPECT_EQ(ohne.entitaeten, 0u);
    const TLese mitOption = Lies(OhneDh(), false, true);
    EXPECT_FALSE(mitOption.ergebnis.beginntOhneDh);
    EXPECT_EQ(mitOption.ergebnis.zeilenOhneKopf, 0u);
    EXPECT_EQ(mitOption.entitaeten, 2u);
    EXPECT_EQ(mitOption.zeilen, 3u);

    // A "DN" inside a block is read as ever; after "Z" without --ohne-kopf it
    // opens nothing, though the file began with "DH".
    const TLese spaeter = Lies(Verbunden(
        {"DH00001100800105052", "VN000011ABCDE", "ZN", "DN00002200800201030", "VN000022AAA", "ZN"},
        "\r\n"));
    EXPECT_FALSE(spaeter.ergebnis.beginntOhneDh);
    EXPECT_EQ(spaeter.ergebnis.zeilenOhneKopf, 1u);
    EXPECT_EQ(spaeter.entitaeten, 1u);
}

struct TPruefLauf {
    std::vector<TBefund> befunde;
    TPruefErgebnis ergebnis;
};

TPruefLauf PruefeBytes(const std::string& bytes, bool lf = false, bool ohneKopf = false) {
    TBefundSammlung sammlung(100);
    TPruefOptionen optionen;
    optionen.lfEndetZeile = lf;
    optionen.ohneKopf = ohneKopf;
    TPruefung pruefung(sammlung, optionen);
    pruefung.Weiter(bytes);
    TPruefLauf lauf;
    lauf.ergebnis = pruefung.Ende(bytes.size());
    lauf.befunde = sammlung.Befunde();
    return lauf;
}

std::vector<std::string> Meldungen(const TPruefLauf& lauf) {
    std::vector<std::string> m;
    for (const TBefund& b : lauf.befunde)
        m.push_back(std::string(RegelInfo(b.Regel).Id) + ' ' +
                    StufenName(RegelInfo(b.Regel).Stufe) + ' ' + std::to_string(b.Zeile) + ": " +
                    Meldung(b, lauf.ergebnis.zeichensatz));
    return m;
}

TEST(Schreiber, CheckSaysItOncePerFile) {
    EXPECT_EQ(Meldungen(PruefeBytes(CsharpAufLinux())),
              std::vector<std::string>{
                  "S21 Fehler 0: Die Zeilen enden mit LF allein (ADIS: CR LF); ohne --lf beendet "
                  "LF keine Zeile (4 LF): mit --lf lesen"});
    EXPECT_EQ(Meldungen(PruefeBytes(CsharpAufLinux(), true)),
              std::vector<std::string>{
                  "S20 Warnung 1: Zeilenenden nur LF (4 Zeilen); ADIS verlangt CR LF"});
    EXPECT_TRUE(PruefeBytes(PythonPrint()).befunde.empty());
    EXPECT_TRUE(PruefeBytes(PythonPrint(), true).befunde.empty());
    EXPECT_EQ(Meldungen(PruefeBytes(WindowsTextmodus())),
              std::vector<std::string>{
                  "S20 Warnung 1: Zeilenenden CR CR LF (4 Zeilen, von Windows im Textmodus "
                  "geschrieben), je als ein Zeilenende gelesen; ADIS verlangt CR LF"});
    // CR CR LF among CR LF is named where it first comes.
    EXPECT_EQ(Meldungen(PruefeBytes("DH00001100800105052\r\nVN000011ABCDE\r\r\nZN\r\n")),
              std::vector<std::string>{"S20 Warnung 2: Gemischte Zeilenenden: diese Zeile endet "
                                       "mit CR CR LF, die erste mit CR LF; 1 Zeile endet anders "
                                       "als die erste"});

    const TPruefLauf ohne = PruefeBytes(OhneDh());
    const std::vector<std::string> m = Meldungen(ohne);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.front(),
              "S24 Warnung 0: Die Datei beginnt ohne \"DH\": 3 Datenzeilen werden nicht gelesen; "
              "mit --ohne-kopf lesen");
    EXPECT_EQ(std::count_if(ohne.befunde.begin(), ohne.befunde.end(),
                            [](const TBefund& b) { return b.Regel == TRegel::S12; }),
              3);
    EXPECT_TRUE(PruefeBytes(OhneDh(), false, true).befunde.empty());
    EXPECT_EQ(PruefeBytes(OhneDh(), false, true).ergebnis.entitaeten, 2u);
}

// No silent success: what a tool cannot read as it was meant fails, names the
// file and the option that reads it.
TEST(Schreiber, ToolsFailWhereTheyCannotReadAsMeant) {
    TScratch s;
    const std::string lf = s.Write("csharp.ads", CsharpAufLinux());
    const std::string py = s.Write("python.ads", PythonPrint());
    const std::string win = s.Write("windows.ads", WindowsTextmodus());
    const std::string dn = s.Write("dotnet.ads", OhneDh());
    const std::string leer = s.Write("leer.ads", "Hallo\r\nWelt\r\n");
    const std::string lfText = "talvo-export: " + lf +
                               ": Die Zeilen enden mit LF allein (ADIS: CR LF); ohne --lf "
                               "beendet LF keine Zeile: --lf liest sie\n";
    const std::string dnText = "talvo-export: " + dn +
                               ": Die Datei beginnt ohne \"DH\": 3 Datenzeilen werden nicht "
                               "gelesen: --ohne-kopf liest sie\n";
    const struct {
        std::vector<std::string> args;
        int exit;
        std::string out, err;
    } faelle[] = {
        {{"--summary", lf}, 1, "", lfText},
        {{"--csv", "1", lf}, 1, "", lfText},
        {{"--format", "jsonl", lf}, 1, "", lfText},
        {{"--summary", "--lf", lf}, 0, "1\t000011\t1\t2\n", ""},
        {{"--summary", py}, 0, "1\t000011\t1\t2\n", ""},
        {{"--summary", win}, 0, "1\t000011\t1\t2\n", ""},
        {{"--summary", dn}, 1, "", dnText},
        {{"--csv", "1", dn}, 1, "", dnText},
        {{"--summary", "--ohne-kopf", dn}, 0, "1\t000011\t1\t2\n2\t000022\t1\t1\n", ""},
        {{"--csv", "1", leer},
         1,
         "",
         "talvo-export: " + leer + ": Die Datei enthält keine Entität (keine Zeile \"DH\")\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.args.front() + ' ' + f.args.back());
        const TLauf lauf = Exportiere(f.args);
        EXPECT_EQ(lauf.exit, f.exit);
        EXPECT_EQ(lauf.out, f.out);
        EXPECT_EQ(lauf.err, f.err);
    }

    // Into a dataset: such a file is named, the others are written.
    const std::string ziel = s.Path() + "/daten";
    const TLauf satz = Exportiere({"--format", "jsonl", "--ziel", ziel, "-j", "1", lf, py, dn});
    EXPECT_EQ(satz.exit, 1);
    EXPECT_NE(satz.err.find(lfText), std::string::npos) << satz.err;
    EXPECT_NE(satz.err.find(dnText), std::string::npos) << satz.err;
    EXPECT_EQ(satz.err.find(py), std::string::npos) << satz.err;
    // Outputs are named by the file and a hash of its path.
    const QDir entitaet(QString::fromStdString(ziel + "/entity=000011"));
    EXPECT_EQ(entitaet.entryList({QStringLiteral("python.ads.*.jsonl")}, QDir::Files).size(), 1);
    EXPECT_TRUE(entitaet.entryList({QStringLiteral("csharp.ads.*")}, QDir::Files).isEmpty());

    // The check: one Fehler of the file for LF, S24 and the unread lines for "DN".
    const TLauf pLf = Pruefe({lf});
    EXPECT_EQ(pLf.exit, 3);
    EXPECT_NE(pLf.out.find(lf + ": Fehler[S21]: Die Zeilen enden mit LF allein"), std::string::npos)
        << pLf.out;
    EXPECT_NE(pLf.out.find("mit --lf lesen"), std::string::npos);
    EXPECT_NE(pLf.out.find("1 Fehler"), std::string::npos) << pLf.out;
    EXPECT_EQ(Pruefe({"--lf", lf}).exit, 0);
    const TLauf pPy = Pruefe({py});
    EXPECT_EQ(pPy.exit, 0);
    EXPECT_EQ(pPy.out.find("S2"), std::string::npos) << pPy.out;
    const TLauf pWin = Pruefe({win});
    EXPECT_EQ(pWin.exit, 0);
    EXPECT_NE(pWin.out.find(win + ":1: Warnung[S20]: Zeilenenden CR CR LF"), std::string::npos)
        << pWin.out;
    const TLauf pDn = Pruefe({dn});
    EXPECT_EQ(pDn.exit, 3);
    EXPECT_NE(pDn.out.find(dn + ": Warnung[S24]: Die Datei beginnt ohne \"DH\": 3 Datenzeilen "
                                "werden nicht gelesen; mit --ohne-kopf lesen"),
              std::string::npos)
        << pDn.out;
    const TLauf pDnOhne = Pruefe({"--ohne-kopf", dn});
    EXPECT_EQ(pDnOhne.exit, 0);
    EXPECT_EQ(pDnOhne.out.find("S24"), std::string::npos) << pDnOhne.out;
}

}  // namespace
