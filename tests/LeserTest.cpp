/*
 * Checks the way of an ADIS file from raw bytes to events: line ends, blocks, definitions, cut
 * value lines, line numbers, character set and error codes. A typical test writes its input to a
 * scratch file and runs LiesAdis over it with a TProtokoll as target, which logs entities, fields
 * and value lines as text. TProtokoll also keeps the offsets of the value lines and a reader on
 * the shared source, so PruefeListen can fetch the lines again after the run. TFaultyFiles cuts
 * reads into small blocks, makes them fail and counts closes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <map>
#include <set>
#include <vector>

#include "EInOutError.h"
#include "TFileSource.h"
#include "TTextFile.h"
#include "Talvo_Leser.h"
#include "Talvo_Werte.h"
#include "Talvo_ZeilenLeser.h"
#include "Talvo_Zelle.h"
#include "TestFiles.h"

namespace {

// Writes down what the reader hands on, one line per event, and keeps where
// the value lines are the way the model does, to read them back later.
class TProtokoll final : public TLeserZiel {
  public:
    // The shared pointer handed to TZeilenLeser keeps the file open after LiesAdis returns, until
    // this object is destroyed.
    void Datei(const std::shared_ptr<const TFileSource>& d) override {
        leser = std::make_unique<TZeilenLeser>(d);
    }
    // Fields start at column 9 because "VN" and the six digits of the entity take columns 1 to 8.
    void Entitaet(std::string_view nummer) override {
        log.push_back("E " + std::string(nummer));
        next = 9;
    }
    void Feld(const TAnzeigeObj& f) override {
        log.push_back("F " + FeldTitel(f) + " @" + std::to_string(f.Position));
    }
    // n is the column after the last field, with kDef 9 + 5 = 14. It holds for the value lines
    // that follow until another definition arrives, even if they name a different entity.
    void FelderEnde(std::int64_t n) override { next = n; }
    // The cut keeps next bytes, one more than the fields cover: with next = 14, "VN000011ABCDEXYZ"
    // becomes "VN000011ABCDEX".
    void Wertzeile(std::string_view roh, std::uint64_t offset, std::uint64_t zeilenNr) override {
        // Cut by bytes, as the fields take it.
        const std::string_view zeile = TWertzeile(roh, next, TZeichensatz::Cp1252).Bytes();
        log.push_back("V " + std::string(zeile));
        werte.Add(offset, zeilenNr);
        // The width is saved with the line because a later definition changes next, and
        // PruefeListen needs the width that held when the line was read.
        gesehen.push_back({std::string(zeile), next});
        nummern.push_back(zeilenNr);
    }
    // What is read back is what the reader saw.
    void PruefeListen() const {
        ASSERT_EQ(werte.Count(), gesehen.size());
        // Fetches a line again by its offset, with the width saved for it. A negative width is
        // raised to 0 first, as the cast to std::size_t would turn it into a huge number.
        for (std::size_t i = 0; i < gesehen.size(); ++i)
            EXPECT_EQ(leser->Zeile(werte.Offset(i), static_cast<std::size_t>(std::max<std::int64_t>(
                                                        0, gesehen[i].second))),
                      gesehen[i].first)
                << "line " << i;
    }

    std::vector<std::string> log;
    std::unique_ptr<TZeilenLeser> leser;
    TWerteListe werte;
    std::vector<std::pair<std::string, std::int64_t>> gesehen;
    std::vector<std::uint64_t> nummern;
    std::int64_t next = 9;
};

// The input is the whole file and expected the complete log, so an event too many fails a case
// just as a missing one does.
struct LeserCase {
    const char* name;
    std::string input;
    std::vector<std::string> expected;
};

// GoogleTest picks this overload for its messages and so prints the case name instead of the input
// bytes.
void PrintTo(const LeserCase& c, std::ostream* os) { *os << c.name; }

// DH, the entity 000011, then one group of 11 characters: 00800105 for the item, 05 for the
// length, 2 for the decimals. The log shows it as "F 800105,5,2 @9", with the item from its third
// character on.
const std::string kDef = "DH00001100800105052";

// In length_negative the first field starts at 9 with length -5, so the second starts at 4, and 4
// + 5 = 9 leaves the nine characters VN000011A. In negative_total_stores_nothing the end is 9 - 5
// = 4 and VN00 remains. value_belongs_to_last_definition cuts at 9 + 3 = 12, the width of 000022,
// although the line names 000011.
std::vector<LeserCase> Cases() {
    // In lf_only_is_one_line the text after the first group is split into groups too: line feed
    // and VN00001 as item, 1A as length, B as decimals, which logs N00001,0,0. The rest, CDE, logs
    // E,0,0. With length 0 the first of them does not move the position, so both stand at 14. In
    // the same way 0080 in short_last_group becomes item 80, while a single character left over
    // makes no field.
    return {
        {"value_cut_after_last_field",
         kDef + "\r\nVN000011ABCDEXYZ\r\nZN\r\n",
         {"E 000011", "F 800105,5,2 @9", "V VN000011ABCDEX"}},
        {"empty_file", "", {}},
        {"no_definition", "VN000011ABCDE\r\nZN\r\nXX\r\n", {}},
        {"values_outside_blocks",
         "VN000011AAAAA\r\n" + kDef + "\r\nVN000011BBBBB\r\nZN\r\nVN000011CCCCC\r\n",
         {"E 000011", "F 800105,5,2 @9", "V VN000011BBBBB"}},
        {"dn_outside_block_opens_nothing", "DN00001100800105052\r\nVN000011AAAAA\r\n", {}},
        {"dn_inside_block_defines",
         kDef + "\r\nDN00002200800106031\r\nVN000022XYZ\r\n",
         {"E 000011", "F 800105,5,2 @9", "E 000022", "F 800106,3,1 @9", "V VN000022XYZ"}},
        {"old_mac_line_ends",
         kDef + "\rVN000011ABCDE\r",
         {"E 000011", "F 800105,5,2 @9", "V VN000011ABCDE"}},
        {"last_line_without_cr",
         kDef + "\r\nVN000011AB",
         {"E 000011", "F 800105,5,2 @9", "V VN000011AB"}},
        // LF alone is an ordinary character: the file is one definition line.
        {"lf_only_is_one_line",
         kDef + "\nVN000011ABCDE\n",
         {"E 000011", "F 800105,5,2 @9", "F N00001,0,0 @14", "F E,0,0 @14"}},
        {"lf_inside_value_kept",
         kDef + "\r\nVN000011A\nB\r\n",
         {"E 000011", "F 800105,5,2 @9", "V VN000011A\nB"}},
        {"ctrl_z_ends_file",
         kDef + "\r\nVN000011ABCDE\x1AVN000011XXXXX\r\n",
         {"E 000011", "F 800105,5,2 @9", "V VN000011ABCDE"}},
        {"blank_lines_keep_block",
         kDef + "\r\n   \r\n\r\n\t\r\nVN000011ABCDE\r\n",
         {"E 000011", "F 800105,5,2 @9", "V VN000011ABCDE"}},
        {"indented_z_does_not_close",
         kDef + "\r\n ZN\r\nVN000011ABCDE\r\n",
         {"E 000011", "F 800105,5,2 @9", "V VN000011ABCDE"}},
        {"value_kept_untrimmed",
         kDef + "\r\nVN000011A C  \r\n",
         {"E 000011", "F 800105,5,2 @9", "V VN000011A C  "}},
        {"definition_trimmed", kDef + "   \t\r\n", {"E 000011", "F 800105,5,2 @9"}},
        {"entity_without_fields", "DH000051\r\nVN000051ABC\r\n", {"E 000051", "V VN000051A"}},
        {"same_entity_twice",
         kDef + "\r\nZN\r\n" + kDef + "\r\n",
         {"E 000011", "F 800105,5,2 @9", "E 000011", "F 800105,5,2 @9"}},
        {"fields_follow_each_other",
         "DH0000110080010505200800106031\r\nVN000011ABCDEXYZ!\r\n",
         {"E 000011", "F 800105,5,2 @9", "F 800106,3,1 @14", "V VN000011ABCDEXYZ!"}},
        {"short_last_group", kDef + "0080\r\n", {"E 000011", "F 800105,5,2 @9", "F 80,0,0 @14"}},
        {"one_char_left_makes_no_field", kDef + "0\r\n", {"E 000011", "F 800105,5,2 @9"}},
        {"length_blank_then_digit", "DH00001100800105 50\r\n", {"E 000011", "F 800105,5,0 @9"}},
        {"length_digit_then_blank", "DH000011008001055 0\r\n", {"E 000011", "F 800105,0,0 @9"}},
        {"length_hex",
         "DH00001100800105$A0\r\nVN000011ABCDEFGHIJKL\r\n",
         {"E 000011", "F 800105,10,0 @9", "V VN000011ABCDEFGHIJK"}},
        {"length_negative",
         "DH00001100800105-5000800106050\r\nVN000011ABCDE\r\n",
         {"E 000011", "F 800105,-5,0 @9", "F 800106,5,0 @4", "V VN000011A"}},
        {"negative_total_stores_nothing",
         "DH00001100800105-50\r\nVN000011ABCDE\r\n",
         {"E 000011", "F 800105,-5,0 @9", "V VN00"}},
        {"value_belongs_to_last_definition",
         kDef + "\r\nDH00002200800106031\r\nVN000011ABCDE\r\n",
         {"E 000011", "F 800105,5,2 @9", "E 000022", "F 800106,3,1 @9", "V VN000011ABCD"}},
    };
}

// Every case is read twice: in one large block, and a few bytes at a time so
// that line ends and CR LF pairs fall across block borders.
class LeserTest : public ::testing::TestWithParam<std::tuple<LeserCase, std::size_t>> {};

TEST_P(LeserTest, Reads) {
    const auto& [c, step] = GetParam();
    TScratch scratch;
    const std::string path = scratch.Write("f.ads", c.input);
    TFaultyFiles files(step);
    // Held by pointer so that it can be destroyed inside the test, before closes_ is checked.
    auto protokoll = std::make_unique<TProtokoll>();
    LiesAdis(path, *protokoll, files);
    EXPECT_EQ(protokoll->log, c.expected);
    protokoll->PruefeListen();
    protokoll.reset();  // the file stays open while a list needs it
    // One close in total: the file is neither left open nor closed twice.
    EXPECT_EQ(files.closes_, 1);
}

// With block size 1 a CR and its LF arrive in separate reads, with 3 the borders wander through
// the lines, and 1 << 20 takes an input in one read.
INSTANTIATE_TEST_SUITE_P(Cases, LeserTest,
                         ::testing::Combine(::testing::ValuesIn(Cases()),
                                            ::testing::Values(std::size_t{1} << 20, 1, 3)),
                         [](const auto& p) {
                             // Names must be unique within the suite, so the block size is
                             // appended, as in empty_file_3. GoogleTest accepts letters, digits
                             // and underscores here, which limits how a case may be named.
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::to_string(std::get<1>(p.param));
                         });

// A definition line of megabytes: hundreds of thousands of fields, positions
// far beyond what a line holds, lengths of every kind.
TEST(LeserGrenzen, DefinitionLineOfMegabytes) {
    std::string def = "DH000011";
    const char* laengen[] = {"99", "-9", "$F", " 7", "xx"};
    const int groups = 300000;
    // One group has 11 characters, so the line is 8 + 300000 * 11 = 3300008 bytes long. The five
    // lengths read as 99, -9, 15, 7 and 0: $F is hexadecimal and xx is no number.
    for (int g = 0; g < groups; ++g) def += std::string("008") + "00105" + laengen[g % 5] + "0";
    TScratch scratch;
    const std::string path =
        scratch.Write("lang.ads", def + "\r\nVN000011" + std::string(50, 'w') + "\r\n");
    TProtokoll protokoll;
    LiesAdis(path, protokoll, PosixFileLayer());
    ASSERT_EQ(protokoll.log.size(), 1u + groups + 1u);
    // Per five groups the position moves by 99 - 9 + 15 + 7 + 0 = 112.
    const std::int64_t last = 9 + 112LL * (groups / 5 - 1) + 99 - 9 + 15 + 7;
    // Index 0 is the entity, so this is the last field, the one with length xx. Its position is 9
    // + 112 * 59999 + 112 = 6720009, far more than the 58 characters of the value line, which is
    // therefore kept whole.
    EXPECT_EQ(protokoll.log[groups], "F 800105,0,0 @" + std::to_string(last));
    EXPECT_EQ(protokoll.log.back(), "V VN000011" + std::string(50, 'w'));
    protokoll.PruefeListen();
}

TEST(LeserFehler, MissingFileRaisesBeforeAnything) {
    TProtokoll protokoll;
    try {
        LiesAdis("/nonexistent/dir/x.ads", protokoll, PosixFileLayer());
        // FAIL returns from the test at once, so the check after the handler runs only when the
        // exception came.
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Code(), 2);
        EXPECT_STREQ(e.what(), "Datei nicht gefunden");
    }
    EXPECT_TRUE(protokoll.log.empty());
}

TEST(LeserFehler, ReadErrorKeepsWhatWasRead) {
    TScratch scratch;
    const std::string path =
        scratch.Write("f.ads", kDef + "\r\nVN000011AAAAA\r\nVN000011BBBBB\r\n");
    TFaultyFiles files(4, 40);  // fails in the middle of the second value line
    auto protokoll = std::make_unique<TProtokoll>();
    try {
        LiesAdis(path, *protokoll, files);
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Code(), EInOutError::kGeraetefehler);
        EXPECT_STREQ(e.what(), "I/O-Fehler 31");  // EIO is no "access denied"
    }
    // The piece VN00 of the broken line must not be handed on as a value line.
    const std::vector<std::string> expected{"E 000011", "F 800105,5,2 @9", "V VN000011AAAAA"};
    EXPECT_EQ(protokoll->log, expected);
    protokoll.reset();
    // After an error, too, the source is closed once the protocol lets go of it.
    EXPECT_EQ(files.closes_, 1);
}

TEST(LeserFehler, ErrnoCodesAndMessages) {
    const struct {
        int err, code;
        std::string message;
    } cases[] = {
        {ENOENT, 2, "Datei nicht gefunden"},
        {ENOTDIR, 3, "Ungültiger Dateiname"},
        {ENAMETOOLONG, 3, "Ungültiger Dateiname"},
        {EMFILE, 4, "Zu viele Dateien geöffnet"},
        {ENFILE, 4, "Zu viele Dateien geöffnet"},
        {EACCES, 5, "Dateizugriff verweigert"},
        {EPERM, 5, "Dateizugriff verweigert"},
        {EISDIR, 5, "Dateizugriff verweigert"},
        {ENOSPC, 101, "Kapazität der Diskette/Festplatte erschöpft"},
        {ENOMEM, 8, "Nicht genug Arbeitsspeicher"},
        {EIO, 31, "I/O-Fehler 31"},
        {EPIPE, 109, "I/O-Fehler 109"},
        {ETXTBSY, 32,
         "Die Datei wird gerade von einem anderen Programm geschrieben (I/O-Fehler 32)"},
        {EILSEQ, 123, "I/O-Fehler 123"},
        {ENOLINK, 10000 + ENOLINK, "I/O-Fehler " + std::to_string(10000 + ENOLINK)},
    };
    // ENOLINK shows the fallback: an errno without a code of its own is moved up by 10000, away
    // from the small codes. EIO and EPIPE have a code but no text, so their message carries the
    // number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const EInOutError e = EInOutError::FromErrno(c.err);
        EXPECT_EQ(e.Code(), c.code);
        EXPECT_EQ(e.what(), c.message);
    }
    // These codes are passed in directly; the next test shows that no errno leads to them.
    EXPECT_STREQ(EInOutError(100).what(), "Lesen nach Dateiende (EOF)");
    EXPECT_STREQ(EInOutError(106).what(), "Ungültige numerische Eingabe");
}

// No errno takes a code of the table by the accident of its number: only the
// errnos meant for it show "access denied" or the sharing violation.
TEST(LeserFehler, NoErrnoTakesAnotherCodesText) {
    std::map<int, std::set<int>> errnos;
    // Turns the mapping around, from a code to the set of errnos that give it. operator[] yields
    // an empty set for a code that did not occur, which the checks against an empty set rely on.
    for (int err = 1; err < 200; ++err) errnos[InOutCode(err)].insert(err);
    EXPECT_EQ(errnos[5], (std::set<int>{EPERM, EACCES, EISDIR, EROFS}));
    EXPECT_EQ(errnos[32], (std::set<int>{EAGAIN, EBUSY, ETXTBSY}));
    EXPECT_EQ(errnos[2], std::set<int>{ENOENT});
    EXPECT_EQ(errnos[100], std::set<int>{});
    EXPECT_EQ(errnos[106], std::set<int>{});
    EXPECT_EQ(errnos[EInOutError::kNotRegular], std::set<int>{});
}

TEST(LeserFehler, FileOpenForWritingIsRefused) {
    TScratch scratch;
    const std::string path = scratch.Write("f.ads", kDef + "\r\n");
    // Leases are the probe; where this file system has none the file is read.
    const int probe = ::open(path.c_str(), O_RDONLY);
    // Linux grants a read lease only while the file is not open for writing, so the probe has to
    // come before the writer. Closing the descriptor gives the lease up again.
    const bool leases = ::fcntl(probe, F_SETLEASE, F_RDLCK) == 0;
    ::close(probe);
    if (!leases) GTEST_SKIP() << "no leases here";

    QFile writer(QString::fromStdString(path));
    // Opening for append is enough to count as a writer; nothing is written.
    ASSERT_TRUE(writer.open(QIODevice::Append));
    TProtokoll protokoll;
    try {
        LiesAdis(path, protokoll, PosixFileLayer());
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Code(), 32);
        EXPECT_STREQ(e.what(),
                     "Die Datei wird gerade von einem anderen Programm geschrieben "
                     "(I/O-Fehler 32)");
    }
    EXPECT_TRUE(protokoll.log.empty());
    writer.close();
    // With the writer gone the same file reads normally: one entity and one field.
    LiesAdis(path, protokoll, PosixFileLayer());
    EXPECT_EQ(protokoll.log.size(), 2u);
}

}  // namespace

namespace {

// Of a line that runs over many blocks only what is used is kept, but a
// definition line stays whole; line numbers count every line, blank or not.
TEST(LeserGrenzen, LongLinesKeepOnlyWhatIsUsedAndLinesAreNumbered) {
    TScratch scratch;
    const std::string path = scratch.Write("lang.ads", "\r\nDH00001100800105052\r\nVN000011" +
                                                           std::string(3 << 20, 'x') +
                                                           "\r\n\r\nXX\r\nVN000011ABCDE\r\n");
    TFileSource quelle(path, PosixFileLayer());
    TTextFile datei(quelle);
    // Lines for which the function returns false are cut to 14 characters; the definition line
    // keeps its 19.
    datei.SetLimit(14, [](std::string_view head) { return head.substr(0, 2) == "DH"; });
    std::vector<std::size_t> laengen;
    std::string_view line;
    while (datei.ReadLine(line)) laengen.push_back(line.size());
    // The 3 MiB line shrinks to 14, shorter lines keep their length, and blank lines are reported
    // with length 0 instead of being skipped.
    EXPECT_EQ(laengen, (std::vector<std::size_t>{0, 19, 14, 0, 2, 13}));

    TProtokoll protokoll;
    LiesAdis(path, protokoll, PosixFileLayer());
    EXPECT_EQ(protokoll.nummern, (std::vector<std::uint64_t>{3, 6}));
    EXPECT_EQ(protokoll.gesehen[0].first, "VN000011xxxxxx");  // 9 + 5 characters
}

// With LF as a line end too, a file written with LF alone reads as lines;
// without it the reader says it saw such line ends.
TEST(LeserGrenzen, LfLineEnds) {
    TScratch scratch;
    const std::string path =
        scratch.Write("lf.ads", "DH00001100800105052\nVN000011ABCDE\r\nVN000011FGHIJ\nZN\n");
    TProtokoll ohne;
    EXPECT_TRUE(LiesAdis(path, ohne, PosixFileLayer()).lfOhneCr);
    TProtokoll mit;
    TLeseOptionen optionen;
    optionen.lfEndetZeile = true;
    EXPECT_FALSE(LiesAdis(path, mit, PosixFileLayer(), optionen).lfOhneCr);
    const std::vector<std::string> expected{"E 000011", "F 800105,5,2 @9", "V VN000011ABCDE",
                                            "V VN000011FGHIJ"};
    EXPECT_EQ(mit.log, expected);
    // CR LF still counts as one line end here; if CR and LF each ended a line, the second value
    // line would be number 4.
    EXPECT_EQ(mit.nummern, (std::vector<std::uint64_t>{2, 3}));
}

// The reader tells the character set of what it read; a UTF-8 byte order
// mark does not hide the first definition.
TEST(LeserGrenzen, CharacterSetAndByteOrderMark) {
    TScratch scratch;
    // The byte F6 followed by h is no valid UTF-8 sequence, while C3 B6 is one. The byte order
    // mark has a literal of its own because a D right after BF would be read as another hex digit
    // of the escape.
    const struct {
        const char* name;
        std::string inhalt;
        TZeichensatz zeichensatz;
    } faelle[] = {
        {"cp1252", "DH00001100800105052\r\nVN000011M\xf6hre\r\n", TZeichensatz::Cp1252},
        {"utf8", "DH00001100800105052\r\nVN000011M\xc3\xb6hr\r\n", TZeichensatz::Utf8},
        {"utf8_bom",
         "\xef\xbb\xbf"
         "DH00001100800105052\r\nVN000011M\xc3\xb6hr\r\n",
         TZeichensatz::Utf8},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TProtokoll protokoll;
        const TLeseErgebnis e = LiesAdis(scratch.Write(std::string(f.name) + ".ads", f.inhalt),
                                         protokoll, PosixFileLayer());
        EXPECT_EQ(e.zeichensatz, f.zeichensatz);
        // If the mark stayed in front of the first line, that line would not start with DH, the
        // value line would lie outside a block and the log would be empty.
        ASSERT_EQ(protokoll.log.size(), 3U);
        EXPECT_EQ(protokoll.log[0], "E 000011");
        // Offsets have to count the three bytes of the mark, or the line read back would be
        // shifted.
        protokoll.PruefeListen();
    }
}

}  // namespace
