/*
 * Runs the exporter end to end and checks exit status, standard output, standard error and what is
 * left on disk. Tests that use files work in a TScratch folder, put a small input there and start
 * the program in process through Exportiere or ExportMain, or as a real process through Starte.
 * Failures come from file layers such as TFaultyFiles and TVolleFiles, whose limits and hooks must
 * be set before the run. Listing the folder afterwards shows whether a temporary file stayed or an
 * output file was touched. The last test works below the command line: it compares rows written
 * during the load with those written after it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <thread>

#include "LexikonDatei.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_AusgabePuffer.h"
#include "Talvo_Export.h"
#include "Talvo_JsonLines.h"
#include "Talvo_Mitschrift.h"
#include "Talvo_Modell.h"
#include "Talvo_Schreiber.h"
#include "Talvo_Version.h"
#include "Talvo_Zwischendatei.h"
#include "TestFiles.h"
#include "Werkzeuge.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Everything in a folder, hidden files too: no temporary file may stay.
QStringList Eintraege(const std::string& ordner) {
    // QDir sorts by name unless told otherwise, so the lists expected in the tests stand in that
    // order. System also brings in pipes, devices and broken links, and without NoDotAndDotDot no
    // folder would ever count as empty.
    return QDir(Q(ordner)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot);
}

// TMPDIR for one test.
class TTmpdir {
  public:
    // Creates the folder first, then points the whole process at it. Declare it after the TScratch
    // that holds the folder, so that the variable is reset before the scratch folder goes.
    explicit TTmpdir(const std::string& pfad) : pfad_(pfad) {
        QDir().mkpath(Q(pfad));
        if (const char* alt = std::getenv("TMPDIR")) {
            // Copied at once: the pointer from getenv may become invalid with the setenv below.
            alt_ = alt;
            hatteAlt_ = true;
        }
        ::setenv("TMPDIR", pfad.c_str(), 1);
    }
    // Restores the variable even when an ASSERT leaves the test early; otherwise later tests in
    // this process would look for a folder that no longer exists.
    ~TTmpdir() {
        if (hatteAlt_) {
            ::setenv("TMPDIR", alt_.c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    [[nodiscard]] const std::string& Pfad() const { return pfad_; }

  private:
    std::string pfad_, alt_;
    // Tells a TMPDIR that was not set from one that was set to an empty string: the first must be
    // unset again, the second set to empty.
    bool hatteAlt_ = false;
};

// A DH line names the entity in six digits and then gives eleven characters per field: eight for
// the item, two for the length, one for the decimal places. Here 00800105, 05 and 2 give item
// 800105, five characters, two decimals. A VN line repeats the entity, so its values start at
// column 9. The value is three characters longer than the field, to show where a line is cut.
const std::string kBeispiel = "DH00001100800105052\r\nVN000011ABCDEXYZ\r\nZN\r\n";

// Umlauts and a byte without a character in Windows-1252, a short line, an
// entity without value lines and one without fields.
const std::string kMehrere =
    "DH0000210080020108000800203050\r\n"
    "VN000021K\xfche A B\r\nVN000021\x81"
    "X\r\nZN\r\n"
    "DH00003100800301020\r\nZN\r\n"
    "DH000041\r\nVN000041abc\r\nZN\r\n";

// The text expected for a full disk both from the simulated file layers and from the real
// /dev/full, so a change to the message is made here once.
const std::string kVoll = "Kapazität der Diskette/Festplatte erschöpft";

// The output is parsed and compared as a document, so layout and the order of keys do not matter
// here.
TEST(Export, OneFieldEntityAsJson) {
    TScratch s;
    const TLauf lauf = Exportiere({s.Write("b.ads", kBeispiel)});
    EXPECT_EQ(lauf.exit, 0);
    EXPECT_EQ(lauf.err, "");
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(lauf.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << lauf.out;
    // The stored line keeps one character beyond the last field: 8 for the line's head, 5 for the
    // field and 1 more give 14, so "VN000011ABCDEXYZ" ends at X. The row takes just the field's
    // own five characters.
    const QJsonDocument expected = QJsonDocument::fromJson(R"([{"entity": "000011",
        "fields": [{"caption": "800105,5,2", "item": "800105", "length": 5, "decimals": 2,
                    "position": 9}],
        "lines": ["VN000011ABCDEX"], "rows": [["ABCDE"]]}])");
    EXPECT_EQ(doc, expected);
}

TEST(Export, OneFieldEntityAsCsvAndSummary) {
    TScratch s;
    const std::string file = s.Write("b.ads", kBeispiel);
    const TLauf csv = Exportiere({"--csv", "1", file});
    EXPECT_EQ(csv.exit, 0);
    EXPECT_EQ(csv.out,
              "\xEF\xBB\xBF"
              "800105\r\nABCDE\r\n");
    // A single "-" after -o stands for standard output and must give the same result as no -o. The
    // columns are the entity's place in the file, its number, its fields and its value lines.
    for (const auto& args : {std::vector<std::string>{"--summary", file},
                             std::vector<std::string>{"--summary", "-o", "-", file}}) {
        const TLauf summary = Exportiere(args);
        EXPECT_EQ(summary.exit, 0);
        EXPECT_EQ(summary.out, "1\t000011\t1\t1\n");
    }
}

// The options change how rows are shown, not how lines are kept: the lines are expected with their
// blanks on both passes, while the row value turns from "Kühe A B" into "Kühe_A_B".
TEST(Export, SeveralEntitiesUmlautsShortLinesUnderscores) {
    TScratch s;
    const std::string file = s.Write("m.ads", kMehrere);
    for (const bool unterstrich : {false, true}) {
        SCOPED_TRACE(unterstrich);
        std::vector<std::string> args{file};
        if (unterstrich) args.insert(args.begin(), "--underscore");
        const TLauf lauf = Exportiere(args);
        ASSERT_EQ(lauf.exit, 0);
        const QJsonArray all = QJsonDocument::fromJson(QByteArray::fromStdString(lauf.out)).array();
        ASSERT_EQ(all.size(), 3);
        const QJsonObject first = all[0].toObject();
        EXPECT_EQ(first["entity"].toString(), "000021");
        // The first field starts at column 9 and is 8 characters long, so the second starts at 9 +
        // 8 = 17.
        EXPECT_EQ(first["fields"].toArray()[1].toObject()["position"].toInt(), 17);
        EXPECT_EQ(first["lines"].toArray()[0].toString(), QString::fromUtf8("VN000021Kühe A B"));
        // Byte 0x81 has no character in Windows-1252. It comes out as the control character U+0081
        // rather than being dropped or replaced, which keeps the columns after it in place.
        EXPECT_EQ(first["lines"].toArray()[1].toString(), QString::fromUtf16(u"VN000021\u0081X"));
        const QJsonArray rows = first["rows"].toArray();
        EXPECT_EQ(rows[0].toArray()[0].toString(),
                  QString::fromUtf8(unterstrich ? "Kühe_A_B" : "Kühe A B"));
        // The line ends with the first field. A field that the line does not reach is an empty
        // string, so each row still has one value per field.
        EXPECT_EQ(rows[0].toArray()[1].toString(), "");
        EXPECT_EQ(rows[1].toArray()[0].toString(), QString::fromUtf16(u"\u0081X"));
        const QJsonObject ohneWerte = all[1].toObject();
        EXPECT_TRUE(ohneWerte["lines"].toArray().isEmpty());
        EXPECT_TRUE(ohneWerte["rows"].toArray().isEmpty());
        const QJsonObject ohneFelder = all[2].toObject();
        EXPECT_TRUE(ohneFelder["fields"].toArray().isEmpty());
        // Without fields the line keeps its 8 characters of head and the one beyond, hence
        // "VN000041a". The row exists but is empty.
        EXPECT_EQ(ohneFelder["lines"].toArray()[0].toString(), "VN000041a");
        EXPECT_EQ(ohneFelder["rows"].toArray()[0].toArray().size(), 0);
    }
    const TLauf summary = Exportiere({"--summary", file});
    EXPECT_EQ(summary.out, "1\t000021\t2\t2\n2\t000031\t1\t0\n3\t000041\t0\t1\n");
}

// A value is quoted only when it holds the separator in use or a quote, and quotes inside are
// doubled. So "a;b" needs quotes with a semicolon but not with a comma or a tab, and "a,b" the
// other way round with a comma. Blanks that pad a value are kept.
TEST(Export, CsvQuoting) {
    TScratch s;
    const std::string file = s.Write("q.ads",
                                     "DH0000110080010105000800102050\r\n"
                                     "VN000011a;b  x\"y \r\nVN000011a,b  plain\r\nZN\r\n");
    const struct {
        std::vector<std::string> options;
        std::string expected;
    } cases[] = {
        {{}, "800101;800102\r\n\"a;b  \";\"x\"\"y \"\r\na,b  ;plain\r\n"},
        {{"--separator", ","}, "800101,800102\r\na;b  ,\"x\"\"y \"\r\n\"a,b  \",plain\r\n"},
        {{"--separator", "tab"}, "800101\t800102\r\na;b  \t\"x\"\"y \"\r\na,b  \tplain\r\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        SCOPED_TRACE(args.empty() ? "" : args.back());
        args.insert(args.end(), {"--csv", "1", file});
        const TLauf lauf = Exportiere(args);
        EXPECT_EQ(lauf.exit, 0);
        EXPECT_EQ(lauf.out, "\xEF\xBB\xBF" + c.expected);
    }
}

// Status 2 stands for a call that makes no sense, such as a bad option, an entity that is not
// there or a file that is no dictionary. Status 1 stands for a file that cannot be opened, read or
// written. Scripts can tell the two apart, so a new case must keep to this split.
TEST(Export, ExitStatusesAndMessages) {
    TScratch s;
    const std::string file = s.Write("b.ads", kBeispiel);
    const std::string fehlt = s.Path() + "/fehlt.ads";
    const struct {
        std::vector<std::string> args;
        int exit;
        std::string err;  // part of standard error
    } cases[] = {
        {{fehlt}, 1, "talvo-export: " + fehlt + ": Datei nicht gefunden\n"},
        {{s.Path()}, 1, "talvo-export: " + s.Path() + ": Keine gewöhnliche Datei\n"},
        {{"/dev/zero"}, 1, "talvo-export: /dev/zero: Keine gewöhnliche Datei\n"},
        {{}, 2, "keine Datei"},
        {{"--gibtsnicht", file}, 2, "unbekannte Option"},
        {{file, file}, 2, "nur eine Datei"},
        {{"--csv", file}, 2, "Nummer"},
        {{"--csv", "0", file}, 2, "ab 1"},
        {{"--csv", "x", file}, 2, "ab 1"},
        {{"--csv", "2", file}, 2, "Entität 2 gibt es nicht"},
        {{"--csv", "11", file}, 2, "Entität 000011 ist die 1."},
        {{"--csv", "1", "--summary", file}, 2, "schließen einander aus"},
        {{"--separator", "ab", "--csv", "1", file}, 2, "genau ein ASCII-Zeichen"},
        {{"--separator", "\xc3\xa4", "--csv", "1", file}, 2, "genau ein ASCII-Zeichen"},
        {{"--separator", "\xe4", "--csv", "1", file}, 2, "genau ein ASCII-Zeichen"},
        {{"-o", file, file}, 2, "Eingabedatei"},
        {{"-o"}, 2, "Ausgabedatei"},
        {{"-o", "", file}, 2, "Ausgabedatei"},
        {{"-o", s.Path(), file}, 1, "talvo-export: " + s.Path() + ": Dateizugriff verweigert\n"},
        {{"-o", s.Path() + "/kein/", file}, 1, "Dateizugriff verweigert"},
        {{"-o", s.Path() + "/kein/ordner.json", file}, 1, "Datei nicht gefunden"},
        {{"--lexikon", file, file}, 2, "talvo-export: „" + file + "“ ist kein Datenlexikon\n"},
        {{"--lexikon", fehlt, file}, 1, "talvo-export: " + fehlt + ": Datei nicht gefunden\n"},
        {{"--lexikon", s.Path(), file},
         1,
         "talvo-export: " + s.Path() + ": Keine gewöhnliche Datei\n"},
        {{"--lexikon"}, 2, "Datenlexikons"},
        {{"-o", file, "--lexikon", file, "-"}, 2, "nicht in das Datenlexikon"},
        {{"--summary", "--aufbereitet", file}, 2, "schließen einander aus"},
        {{"--summary", "--lexikon", file, file}, 2, "schließen einander aus"},
    };
    // One input serves all cases, which is why the checks after the loop can show that none of
    // them wrote to it or left anything beside it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "" : c.args.front());
        const TLauf lauf = Exportiere(c.args);
        EXPECT_EQ(lauf.exit, c.exit);
        EXPECT_EQ(lauf.out, "");
        EXPECT_NE(lauf.err.find(c.err), std::string::npos) << lauf.err;
        // These failures have messages of their own. The general text with a number would mean
        // that one of them was not recognised.
        EXPECT_EQ(lauf.err.find("I/O-Fehler"), std::string::npos) << lauf.err;
    }
    EXPECT_EQ(Inhalt(file), kBeispiel);  // -o never reached the input
    EXPECT_EQ(Eintraege(s.Path()), QStringList{"b.ads"});
}

// Fields the dictionary names (800105), defines as a date (800106), gives a
// code set (800107), defines without a name (800109) and does not know
// (800199); an entity it names (000011) and one it does not (000033).
const std::string kMitLexikon =
    "DH0000110080010503000800106080008001070200080010905100800199032\r\n"
    "VN00001100720131105ET00123150\r\n"
    "VN000011???        XX  -5 abc\r\n"
    "ZN\r\n"
    "DH00003300800105030\r\nVN00003312 \r\nZN\r\n";

// Checks the keys that a dictionary adds to entities and fields. A key whose value is not known is
// present and null, not left out, so a reader of the JSON can rely on the same keys everywhere.
TEST(ExportLexikon, JsonNamesEntitiesAndFields) {
    TScratch s;
    const std::string lexikon = s.Write("lexikon.ads", LexikonDatei());
    const TLauf lauf = Exportiere({"--lexikon", lexikon, s.Write("k.ads", kMitLexikon)});
    ASSERT_EQ(lauf.exit, 0) << lauf.err;
    QJsonParseError error;
    const QJsonArray all =
        QJsonDocument::fromJson(QByteArray::fromStdString(lauf.out), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << lauf.out;
    ASSERT_EQ(all.size(), 2);
    const QJsonObject kalbung = all[0].toObject();
    EXPECT_EQ(kalbung["name"], QString::fromUtf8("Kälbung"));
    EXPECT_EQ(kalbung["description"], "Abkalbung eines Tieres");
    const QJsonArray expected = QJsonDocument::fromJson(R"([
        {"caption": "800105,3,0", "item": "800105", "length": 3, "decimals": 0, "position": 9,
         "name": "Nummer der Kalbung", "description": "Laufende Nummer der Kälbung",
         "type": "N", "unit": null, "codes": null},
        {"caption": "800106,8,0", "item": "800106", "length": 8, "decimals": 0, "position": 12,
         "name": "Kalbedatum", "description": "Tag der Kalbung", "type": "N",
         "unit": "CCYYMMDD", "codes": null},
        {"caption": "800107,2,0", "item": "800107", "length": 2, "decimals": 0, "position": 20,
         "name": "Herkunft", "description": null, "type": "AN", "unit": null,
         "codes": {"ET": "Aus Embryotransfer", "KB": "Künstliche Besamung",
                   "NS": "Natural service"}},
        {"caption": "800109,5,1", "item": "800109", "length": 5, "decimals": 1, "position": 22,
         "name": null, "description": null, "type": "N", "unit": "kg", "codes": null},
        {"caption": "800199,3,2", "item": "800199", "length": 3, "decimals": 2, "position": 27,
         "name": null, "description": null, "type": null, "unit": null, "codes": null}
        ])")
                                    .array();
    // Parsed objects compare equal whatever the order of their keys, so this cannot show the order
    // of the codes; the search in the raw text below does that.
    EXPECT_EQ(kalbung["fields"].toArray(), expected);
    // The codes in order, whatever the order of the dictionary's table.
    EXPECT_NE(lauf.out.find(R"("codes": {"ET": "Aus Embryotransfer", "KB": "K)"),
              std::string::npos);
    // Without --aufbereitet the rows are the stored characters.
    EXPECT_EQ(kalbung["rows"].toArray()[0].toArray()[0], "007");

    const QJsonObject unbekannt = all[1].toObject();
    // Reading a missing key from a QJsonObject gives Undefined, for which isNull() is false.
    // Checking contains() as well makes a failure say which of the two went wrong.
    EXPECT_TRUE(unbekannt.contains("name"));
    EXPECT_TRUE(unbekannt["name"].isNull());
    EXPECT_TRUE(unbekannt["description"].isNull());
    EXPECT_EQ(unbekannt["fields"].toArray()[0].toObject()["name"], "Nummer der Kalbung");
}

// Numbers bare, no value null, codes and dates as in the file; without a
// dictionary only the file's decimal places apply.
TEST(ExportLexikon, JsonAufbereitet) {
    TScratch s;
    const std::string lexikon = s.Write("lexikon.ads", LexikonDatei());
    const std::string file = s.Write("k.ads", kMitLexikon);
    const struct {
        std::vector<std::string> args;
        // Compared as text because parsing would lose what matters: 1.50 and 1.5 are the same
        // number to a JSON reader, but the file's two decimal places must show. Examples: "00123"
        // with one place gives 12.3, "150" with two gives 1.50 and "  -5 " with one gives -0.5.
        // Question marks and blanks give null; "abc" is no number and stays text.
        std::string rows;   // of the first entity, exactly as written
        // The dictionary gives 800105 the type N, so "12 " becomes the number 12 and "007" becomes
        // 7. Without it a field with no decimal places could hold anything, so both stay text and
        // the leading zeros survive.
        QJsonValue zweite;  // the value of the second entity, "12 " in the file: text
                            // without the blank that pads it
    } cases[] = {
        {{"--aufbereitet", "--lexikon", lexikon},
         R"("rows": [[7, "20131105", "ET", 12.3, 1.50], [null, null, "XX", -0.5, "abc"]])",
         12},
        {{"--aufbereitet"},
         R"("rows": [["007", "20131105", "ET", 12.3, 1.50], [null, null, "XX", -0.5, "abc"]])",
         "12"},
        {{"--aufbereitet", "--underscore"},
         R"("rows": [["007", "20131105", "ET", 12.3, 1.50], [null, null, "XX", -0.5, "abc"]])",
         "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size());
        std::vector<std::string> args = c.args;
        args.push_back(file);
        const TLauf lauf = Exportiere(args);
        ASSERT_EQ(lauf.exit, 0) << lauf.err;
        QJsonParseError error;
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray::fromStdString(lauf.out), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << lauf.out;
        EXPECT_NE(lauf.out.find(c.rows), std::string::npos) << lauf.out;
        EXPECT_EQ(doc.array()[1].toObject()["rows"].toArray()[0].toArray()[0], c.zweite);
        // The stored lines stay as they are.
        EXPECT_EQ(doc.array()[0].toObject()["lines"].toArray()[0], "VN00001100720131105ET00123150");
    }
}

// In CSV the separator also decides the decimal sign: 12,3 beside semicolons, 12.3 beside commas,
// so that numbers need no quotes. Dates and codes are spelled out only with a dictionary, since
// nothing in the file itself marks 20131105 as a date. Underscores replace blanks in the values
// but not in the header.
TEST(ExportLexikon, CsvHeaderAndAufbereitet) {
    TScratch s;
    const std::string lexikon = s.Write("lexikon.ads", LexikonDatei());
    const std::string file = s.Write("k.ads", kMitLexikon);
    const std::string kopf =
        "800105 Nummer der Kalbung;800106 Kalbedatum;800107 Herkunft;800109;800199\r\n";
    std::string kopfKomma = kopf;
    // Works only because none of the names in the header holds a semicolon.
    std::replace(kopfKomma.begin(), kopfKomma.end(), ';', ',');
    const struct {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"--lexikon", lexikon},
         kopf + "007;20131105;ET;00123;150\r\n???;        ;XX;  -5 ;abc\r\n"},
        {{"--lexikon", lexikon, "--aufbereitet"},
         kopf + "7;05.11.2013;ET \xE2\x80\x93 Aus Embryotransfer;12,3;1,50\r\n;;XX;-0,5;abc\r\n"},
        {{"--lexikon", lexikon, "--aufbereitet", "--separator", ","},
         kopfKomma +
             "7,05.11.2013,ET \xE2\x80\x93 Aus Embryotransfer,12.3,1.50\r\n,,XX,-0.5,abc\r\n"},
        {{"--aufbereitet"},
         "800105;800106;800107;800109;800199\r\n007;20131105;ET;12,3;1,50\r\n;;XX;-0,5;abc\r\n"},
        {{"--lexikon", lexikon, "--aufbereitet", "--underscore"},
         kopf + "7;05.11.2013;ET_\xE2\x80\x93_Aus_Embryotransfer;12,3;1,50\r\n;;XX;-0,5;abc\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--csv", "1", file});
        const TLauf lauf = Exportiere(args);
        EXPECT_EQ(lauf.exit, 0) << lauf.err;
        EXPECT_EQ(lauf.out, "\xEF\xBB\xBF" + c.expected);
    }
}

// An output file appears under its name only once it is complete. The test covers a new file, one
// that is replaced and a device, since permissions and owner come from a different place in each.
TEST(Export, OutputFileTakesItsPlaceWhenComplete) {
    TScratch s;
    const std::string file = s.Write("b.ads", kBeispiel);
    const std::string aus = s.Path() + "/aus.csv";
    const std::string csv =
        "\xEF\xBB\xBF"
        "800105\r\nABCDE\r\n";
    // The umask belongs to the whole process, so it is changed for this one export only and put
    // back before anything else creates a file.
    const mode_t umask = ::umask(027);
    const TLauf neu = Exportiere({"--csv", "1", "-o", aus, file});
    ::umask(umask);
    EXPECT_EQ(neu.exit, 0);
    EXPECT_EQ(neu.out, "");
    EXPECT_EQ(Inhalt(aus), csv);
    struct stat st {};
    ASSERT_EQ(::stat(aus.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // a new file: 0666 less the umask

    // 0604 is neither the 0640 from above nor the 0644 that a common umask of 022 gives, so
    // finding it again shows that it was taken from the file replaced.
    ASSERT_EQ(::chmod(aus.c_str(), 0604), 0);
    // Only root may give a file away; CI runs as root.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(aus.c_str(), 4321, 4321), 0);
    }
    // Far longer than the 18 bytes of the new content: if the file were overwritten without being
    // cut, the rest of the x would show.
    s.Write("aus.csv", std::string(500, 'x'));
    EXPECT_EQ(Exportiere({"--csv", "1", "-o", aus, file}).exit, 0);
    EXPECT_EQ(Inhalt(aus), csv);
    ASSERT_EQ(::stat(aus.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);  // the permissions of the file it replaced
    if (root) {
        EXPECT_EQ(st.st_uid, 4321u);
    }
    EXPECT_EQ(Eintraege(s.Path()), (QStringList{"aus.csv", "b.ads"}));

    // A device is written, not replaced.
    EXPECT_EQ(Exportiere({"-o", "/dev/null", file}).exit, 0);
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    // Had the output been moved into place by renaming, /dev/null would now be a regular file.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// Runs each fault once with no output file and once with an old one. The folder must list the same
// names before and after, and the old file must still hold its content. Two cases fail while
// values are read back, which is why the format here is the plain JSON and not CSV.
TEST(Export, FailedOutputLeavesTheFileAsItWas) {
    const struct {
        const char* name;
        std::size_t failAfter;  // bytes written before the disk is full
        int readAtError;        // reading values back fails instead
        bool keinSpeicher;      // or runs out of memory
        std::string err;
    } cases[] = {
        {"disk full at once", 0, 0, false, kVoll},
        {"disk full later", 40, 0, false, kVoll},
        {"value lines unreadable", SIZE_MAX, EIO, false, "m.ads: I/O-Fehler 31"},
        {"no memory", SIZE_MAX, 0, true, "m.ads: Nicht genug Arbeitsspeicher"},
    };
    for (const auto& c : cases) {
        for (const bool vorhanden : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (vorhanden ? ", file there" : ", new file"));
            TScratch s;
            const std::string file = s.Write("m.ads", kMehrere);
            const std::string aus = s.Path() + "/aus.json";
            if (vorhanden) s.Write("aus.json", "alt");
            const QStringList vorher = Eintraege(s.Path());
            TFaultyFiles files(SIZE_MAX);
            files.writeFailAfter_ = c.failAfter;
            files.readAtError_ = c.readAtError;
            // Thrown from inside the file layer, the exception passes through the code that is
            // writing the output, so the half-written temporary file has to be cleaned up on the
            // way.
            if (c.keinSpeicher) files.onReadAt_ = [] { throw std::bad_alloc(); };
            const TLauf lauf = Exportiere({"-o", aus, file}, files);
            EXPECT_EQ(lauf.exit, 1);
            EXPECT_EQ(lauf.out, "");
            EXPECT_NE(lauf.err.find(c.err), std::string::npos) << lauf.err;
            EXPECT_EQ(Eintraege(s.Path()), vorher);
            if (vorhanden) {
                EXPECT_EQ(Inhalt(aus), "alt");
            }
        }
    }
}

// Standard output cannot be taken back, so only status and message can report the failure. Both
// matter for --help as well, which reads no file. The limits 0 and 50 make the first write fail or
// let some bytes through before.
TEST(Export, FailedStandardOutputSaysWhy) {
    TScratch s;
    const std::string file = s.Write("m.ads", kMehrere);
    for (const auto& args : {std::vector<std::string>{file}, std::vector<std::string>{"--help"}}) {
        for (const std::size_t failAfter : {std::size_t{0}, std::size_t{50}}) {
            SCOPED_TRACE(args.front() + " after " + std::to_string(failAfter));
            TFaultyFiles files(SIZE_MAX);
            files.writeFailAfter_ = failAfter;
            const int fd = ::open(s.Write("stdout", "").c_str(), O_WRONLY);
            TDateiPuffer puffer(fd, files);
            std::ostream out(&puffer);
            std::ostringstream err;
            EXPECT_EQ(ExportMain(args, out, err, files), 1);
            EXPECT_EQ(err.str(), "talvo-export: Standardausgabe: " + kVoll + "\n");
            ::close(fd);
        }
    }
}

// A file of about `mib` MiB: one entity, value lines of 99 characters.
std::string GrosseDatei(std::size_t mib) {
    // One line is 8 + 99 + 2 = 109 bytes. The loop stops at the first line that reaches the size,
    // so the data overshoots it by less than one line; the reserve allows for that.
    const std::string zeile = "VN000011" + std::string(99, 'x') + "\r\n";
    std::string bytes = "DH00001100800105990\r\n";
    bytes.reserve((mib << 20) + zeile.size());
    while (bytes.size() < (mib << 20)) bytes += zeile;
    return bytes + "ZN\r\n";
}

// A full disk stops the work within a buffer or two: neither is the rest of
// the file read (while rows are written along) nor read back (JSON).
TEST(Export, WriteErrorStopsTheWork) {
    TScratch s;
    const std::string file = s.Write("gross.ads", GrosseDatei(24));
    const std::string aus = s.Path() + "/aus";
    const std::vector<std::vector<std::string>> aufrufe = {
        {"-o", aus, file},
        {"--format", "jsonl", "-o", aus, file},
        {"--csv", "1", "-o", aus, file},
    };
    for (const auto& args : aufrufe) {
        SCOPED_TRACE(args[0] + ' ' + args[1]);
        TVolleFiles files(1 << 16);
        const TLauf lauf = Exportiere(args, files);
        EXPECT_EQ(lauf.exit, 1);
        EXPECT_EQ(lauf.err, "talvo-export: " + aus + ": " + kVoll + "\n");
        // A quarter of the 24 MiB input. The exact amount depends on buffer sizes and is left
        // open; a run that went on to the end of the file, or read all lines back, would go well
        // past it.
        EXPECT_LT(files.gelesenDanach_, std::uint64_t{6} << 20) << files.gelesen_;
        // No file stood there before, so one found now would be an incomplete export under its
        // final name.
        EXPECT_FALSE(QFileInfo::exists(Q(aus)));
    }
}

// The output must equal that of a regular file with the same bytes. Reader and writer run on
// separate threads because opening a pipe for reading waits until someone opens it for writing.
TEST(Export, NamedPipeIsReadLikeAFile) {
    TScratch s;
    const TTmpdir tmp(s.Path() + "/tmp");
    const std::string fifo = s.Path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread schreiber([&fifo] {
        // Until the program opens the pipe for reading; a pipe cannot be read back.
        int fd = -1;
        // With O_NONBLOCK the open fails as long as nobody reads, instead of blocking. A thousand
        // tries 10 ms apart end the thread after some ten seconds; a blocking open would hang
        // join() for good if the pipe were refused.
        for (int i = 0; i < 1000 && fd < 0; ++i) {
            fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Without O_NONBLOCK the write waits for the reader if it must, so one call delivers all
        // bytes. The close afterwards is what the reader sees as the end of the input.
        if (fd < 0) return;
        ::fcntl(fd, F_SETFL, 0);
        EXPECT_EQ(::write(fd, kMehrere.data(), kMehrere.size()),
                  static_cast<ssize_t>(kMehrere.size()));
        ::close(fd);
    });
    const TLauf lauf = Exportiere({fifo});
    schreiber.join();
    EXPECT_EQ(lauf.exit, 0) << lauf.err;
    EXPECT_EQ(lauf.out, Exportiere({s.Write("m.ads", kMehrere)}).out);
    // Checked only after the export has returned, when any temporary copy of the pipe's content
    // must be gone.
    EXPECT_TRUE(Eintraege(tmp.Pfad()).isEmpty());
}

// Tests TZwischenDatei by itself: it copies a stream that cannot be read back into a file under
// TMPDIR and removes that file in the end. Which name the error carries depends on the side that
// failed: the folder when writing, the input when reading.
TEST(Export, SpoolCopiesAllAndGoes) {
    const struct {
        const char* name;
        std::size_t readFailAfter, writeFailAfter;
        bool imTmp;  // the message names the folder, not the input
        std::string err;
    } cases[] = {
        {"complete", SIZE_MAX, SIZE_MAX, false, ""},
        {"disk full", SIZE_MAX, 10, true, kVoll},
        {"read error", 10, SIZE_MAX, false, "I/O-Fehler 31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TScratch s;
        const TTmpdir tmp(s.Path() + "/tmp");
        int rohr[2];
        ASSERT_EQ(::pipe(rohr), 0);
        // The 118 bytes fit into the pipe's own buffer, so this write returns although nobody
        // reads yet and no thread is needed. The write end is then closed so that the copy meets
        // an end instead of waiting.
        ASSERT_EQ(::write(rohr[1], kMehrere.data(), kMehrere.size()),
                  static_cast<ssize_t>(kMehrere.size()));
        ::close(rohr[1]);
        TFaultyFiles files(SIZE_MAX, c.readFailAfter);
        files.writeFailAfter_ = c.writeFailAfter;
        {
            // The block around this object matters: its destructor has to run before the folder is
            // checked, also after an exception.
            TZwischenDatei zwischen(files);
            try {
                zwischen.Fuelle(rohr[0], "Standardeingabe");
                // Reached only if nothing was thrown, so a case that expects an error fails here.
                // A case that expects none fails in the handler if something is thrown.
                EXPECT_EQ(c.err, "");
                EXPECT_EQ(Inhalt(zwischen.Name()), kMehrere);
                EXPECT_EQ(Eintraege(tmp.Pfad()).size(), 1);
            } catch (const EExportFehler& e) {
                EXPECT_EQ(e.what(), c.err);
                EXPECT_EQ(e.Datei(), c.imTmp ? tmp.Pfad() : "Standardeingabe");
            }
        }
        ::close(rohr[0]);
        EXPECT_TRUE(Eintraege(tmp.Pfad()).isEmpty());
    }
}

// Memory runs out during the load itself, before any output. The message names the input file, and
// the exception must not leave the program.
TEST(Export, NoMemoryWhileReading) {
    TScratch s;
    const std::string file = s.Write("b.ads", kBeispiel);
    TFaultyFiles files(4);
    files.onRead_ = [] { throw std::bad_alloc(); };
    const TLauf lauf = Exportiere({file}, files);
    EXPECT_EQ(lauf.exit, 1);
    EXPECT_EQ(lauf.out, "");
    EXPECT_EQ(lauf.err, "talvo-export: " + file + ": Nicht genug Arbeitsspeicher\n");
}

TEST(Export, ReadErrorPrintsNothingOnStandardOutput) {
    TScratch s;
    const std::string file = s.Write("b.ads", kBeispiel + kBeispiel);
    // The first line with its CR LF takes 21 bytes, so a failure after 30 falls into the first
    // value line. JSON is printed only after the whole load, so standard output must be empty.
    TFaultyFiles files(8, 30);
    const TLauf lauf = Exportiere({file}, files);
    EXPECT_EQ(lauf.exit, 1);
    EXPECT_EQ(lauf.out, "");
    EXPECT_NE(lauf.err.find("I/O-Fehler 31"), std::string::npos);
}

// A Windows-1250 file as a Central European herd program writes it, CR LF:
// "Bőr" and "Łódź" read right only in the set chosen.
TEST(Export, CharacterSetChosen) {
    TScratch s;
    // Byte F5 is õ in Windows-1252 but ő in Windows-1250 and Latin-2. The second word uses 9F,
    // which is ź in Windows-1250 but a control character in Latin-2, so the latin2 case looks for
    // the first word only.
    const std::string datei = s.Write("w.ads",
                                      "DH00001100800105050\r\nVN000011B\xf5r  \r\nVN000011\xa3\xf3"
                                      "d\x9f \r\nZN\r\n");
    const struct {
        std::vector<std::string> args;
        std::string erwartet;
    } faelle[] = {
        {{datei}, "\"B\xc3\xb5r  \""},  // Windows-1252: "Bõr"
        {{"--zeichensatz", "windows-1250", datei}, "\"B\xc5\x91r  \""},
        {{"--zeichensatz", "CP1250", datei},
         "\"\xc5\x81\xc3\xb3"
         "d\xc5\xba \""},
        {{"--zeichensatz", "latin2", datei}, "\"B\xc5\x91r  \""},
        {{"--zeichensatz", "windows-1250", "--csv", "1", datei}, "B\xc5\x91r  \r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.args.size() > 1 ? f.args[1] : "auto");
        const TLauf lauf = Exportiere(f.args);
        EXPECT_EQ(lauf.exit, 0);
        EXPECT_EQ(lauf.err, "");
        EXPECT_NE(lauf.out.find(f.erwartet), std::string::npos) << lauf.out;
    }
    // An unknown name and a missing one get the same answer, the list of names that are accepted.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--zeichensatz", "cp437", datei},
          std::vector<std::string>{datei, "--zeichensatz"}}) {
        const TLauf lauf = Exportiere(args);
        EXPECT_EQ(lauf.exit, 2);
        EXPECT_EQ(lauf.out, "");
        EXPECT_NE(lauf.err.find("--zeichensatz braucht auto, windows-1252, utf-8, windows-1250"),
                  std::string::npos)
            << lauf.err;
    }
}

TEST(Export, HelpAndVersion) {
    const TLauf hilfe = Exportiere({"--help"});
    EXPECT_EQ(hilfe.exit, 0);
    EXPECT_NE(hilfe.out.find("Aufruf: talvo-export"), std::string::npos);
    EXPECT_NE(hilfe.out.find("Standardeingabe"), std::string::npos);
    EXPECT_EQ(Exportiere({"--version"}).out, std::string("talvo-export ") + kTalvoVersion + "\n");
}

// Standard input and output of the real program, and its exit status.
TEST(ExportProzess, StandardInputAndOutput) {
    TScratch s;
    const std::string file = s.Write("b.ads", kBeispiel);
    const std::string tmp = s.Path() + "/tmp";
    QDir().mkpath(Q(tmp));
    const struct {
        QStringList args;
        std::string eingabe;
        bool stdoutVoll;  // standard output is /dev/full
        int exit;
        std::string out, err;
    } cases[] = {
        {{"--summary", "-"}, kBeispiel, false, 0, "1\t000011\t1\t1\n", ""},
        {{"--csv", "2", "-"}, kBeispiel, false, 2, "", "Entität 2 gibt es nicht"},
        {{"/dev/zero"}, "", false, 1, "", "talvo-export: /dev/zero: Keine gewöhnliche Datei\n"},
        {{"--summary", Q(file)}, "", true, 1, "", "talvo-export: Standardausgabe: " + kVoll},
        {{"--summary", "-"}, kBeispiel, true, 1, "", "talvo-export: Standardausgabe: " + kVoll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", Q(tmp));
        p.setProcessEnvironment(env);
        // Every write to /dev/full fails with "no space left". As standard output is redirected
        // there, nothing is captured and the expected output is empty.
        if (c.stdoutVoll) p.setStandardOutputFile("/dev/full");
        const TLauf lauf = Starte(p, TALVO_EXPORT, c.args, c.eingabe);
        EXPECT_EQ(lauf.exit, c.exit);
        EXPECT_EQ(lauf.out, c.out);
        EXPECT_NE(lauf.err.find(c.err), std::string::npos) << lauf.err;
        EXPECT_TRUE(Eintraege(tmp).isEmpty());  // the spool is gone
    }
}

// Running out of memory ends in a message, not in an abort, and -o keeps its
// file. The sanitizers reserve more address space than any limit allows.
TEST(ExportProzess, NoMemoryUnderAddressSpaceLimit) {
#ifdef TALVO_SANITIZE
    GTEST_SKIP() << "the sanitizers do not run under an address-space limit";
#endif
    TScratch s;
    const std::string klein = s.Write("klein.ads", kBeispiel);
    // Four million entities without fields: more than the limit leaves however
    // small each is kept.
    std::string viele;
    // 9 bytes each make a file of 36 MB, well below the limit set later. What does not fit is
    // therefore the entities built from it, not the raw bytes.
    for (int i = 0; i < 4'000'000; ++i) viele += "DH000011\r";
    const std::string gross = s.Write("gross.ads", viele);
    viele = {};
    const std::string aus = s.Path() + "/aus.json";
    s.Write("aus.json", "alt");
    // The small file goes first and has to succeed: only then does the failure of the large one
    // say something about its size, and not that the program cannot start under the limit at all.
    for (const auto& [datei, exit] : {std::pair{klein, 0}, std::pair{gross, 1}}) {
        SCOPED_TRACE(datei);
        QProcess p;
        // ulimit -v counts in KiB, so 131072 is 128 MiB. It is set in a shell of its own and so
        // does not limit the test. exec replaces the shell, with the program as $0 and its
        // arguments in "$@", so the exit status is the program's own.
        const TLauf lauf = Starte(p, "sh",
                                  {"-c", "ulimit -v 131072 && exec \"$0\" \"$@\"", TALVO_EXPORT,
                                   "--summary", "-o", Q(aus), Q(datei)});
        EXPECT_EQ(lauf.exit, exit) << lauf.err;
        if (exit == 0) {
            EXPECT_EQ(Inhalt(aus), "1\t000011\t1\t1\n");
            // The successful export replaced the file; it is put back so that the next pass can
            // show that a failure leaves it alone.
            s.Write("aus.json", "alt");
        } else {
            EXPECT_EQ(lauf.err, "talvo-export: " + datei + ": Nicht genug Arbeitsspeicher\n");
            EXPECT_EQ(Inhalt(aus), "alt");
        }
    }
    EXPECT_EQ(Eintraege(s.Path()), (QStringList{"aus.json", "gross.ads", "klein.ads"}));
}

// A file that cannot be read through, a value line that cannot be read back,
// or a file changed while it is exported, ends in status 1 and a message
// naming the file, never in success; an output file stays as it was. CSV and
// JSON Lines are written while the file is read and read nothing back; the
// JSON reads every line back.
TEST(Export, ReadFailureOrChangeIsNoSuccess) {
    // The list for JSON stays empty because that is the format without any option. The loop below
    // relies on this when it tests for an empty format.
    const std::vector<std::string> json, csv{"--csv", "1"}, jsonl{"--format", "jsonl"};
    const auto anhaengen = [](const std::string& path) {
        std::ofstream(path, std::ios::app) << "VN000011ZZZZZ\r\n";
    };
    const struct {
        const char* name;
        std::function<void(TFaultyFiles&, const std::string& path)> stoeren;
        const char* meldung;
        std::vector<std::vector<std::string>> formate;
    } faelle[] = {
        {"read error", nullptr, "I/O-Fehler 31", {json, csv, jsonl}},
        {"read-back error",
         [](TFaultyFiles& f, const std::string&) { f.readAtError_ = EIO; },
         "I/O-Fehler 31",
         {json}},
        {"grown while read",
         [&](TFaultyFiles& f, const std::string& path) {
             // Adds a line on the first read only; otherwise every read would make the file grow
             // again. The flag sits in a shared_ptr because std::function may copy the lambda, and
             // all copies have to see the same flag.
             f.onRead_ = [&, path, einmal = std::make_shared<bool>(false)] {
                 if (!std::exchange(*einmal, true)) anhaengen(path);
             };
         },
         "während der Ausgabe geändert",
         {json, csv, jsonl}},
        {"changed while exported",
         [&](TFaultyFiles& f, const std::string& path) {
             f.onReadAt_ = [&, path] { anhaengen(path); };
         },
         "während der Ausgabe geändert",
         {json, csv, jsonl}},
        {"rewritten in place, modification time set back",
         [](TFaultyFiles& f, const std::string& path) {
             // Swapping A for Z keeps the length, and the modification time is set back
             // afterwards, so neither size nor that time gives the change away. The time of the
             // last status change still does, since utimensat cannot set it back.
             f.onReadAt_ = [path] {
                 struct stat st {};
                 ::stat(path.c_str(), &st);
                 // File times move in coarse steps: the change must land on a later one.
                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
                 std::string inhalt = Inhalt(path);
                 std::replace(inhalt.begin(), inhalt.end(), 'A', 'Z');
                 // Opening for input and output keeps the same file and does not cut it first, so
                 // the content is really rewritten in place.
                 std::ofstream(path, std::ios::in | std::ios::out | std::ios::binary) << inhalt;
                 const timespec times[2] = {st.st_atim, st.st_mtim};
                 ::utimensat(AT_FDCWD, path.c_str(), times, 0);
             };
         },
         "während der Ausgabe geändert",
         {json, csv, jsonl}},
    };
    for (const auto& fall : faelle) {
        for (const std::vector<std::string>& format : fall.formate) {
            for (const bool mitDatei : {false, true}) {
                SCOPED_TRACE(std::string(fall.name) + " " +
                             (format.empty() ? "json" : format.back()) + (mitDatei ? " -o" : ""));
                TScratch s;
                const std::string file = s.Write("b.ads", kBeispiel + kBeispiel);
                // Created on both passes, with and without -o, so that one list of names fits
                // both. Its content must be the same at the end either way.
                const std::string ziel = s.Write("alt.txt", "alt");
                // Without a fault of its own the case fails reading after 30 bytes.
                TFaultyFiles files(16, fall.stoeren ? SIZE_MAX : 30);
                if (fall.stoeren) fall.stoeren(files, file);
                std::vector<std::string> args = format;
                if (mitDatei) args.insert(args.end(), {"-o", ziel});
                args.push_back(file);
                std::ostringstream out, err;
                EXPECT_EQ(ExportMain(args, out, err, files), 1);
                EXPECT_NE(err.str().find(file), std::string::npos) << err.str();
                EXPECT_NE(err.str().find(fall.meldung), std::string::npos) << err.str();
                EXPECT_EQ(Inhalt(ziel), "alt");
                EXPECT_EQ(Eintraege(s.Path()), (QStringList{"alt.txt", "b.ads"}));
                // What was written ends where it stopped: no JSON reader takes
                // it for a whole document.
                if (format.empty()) {
                    EXPECT_TRUE(
                        QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).isNull())
                        << out.str();
                }
            }
        }
    }
}

// Rows written while the file is read are the bytes the writers give after
// the load, whenever the file's character set turns out: a pass that cannot
// know it yet keeps only ASCII rows and leaves the rest to be read back.
TEST(Mitschrift, SameBytesAsReadingBack) {
    // Two entities with a value line a and b, each in its own character set,
    // with more than the reader's first block of ASCII between them where the
    // set is to be decided late.
    const auto datei = [](const std::string& a, bool block, const std::string& b) {
        // The quote, the separators and the short lines are there so that quoting, doubling and
        // missing values take part in the comparison. The filler is 24 bytes a line, so 50000 of
        // them make 1.2 MB; its second field, blank, quote and A, needs doubling as well.
        std::string inhalt =
            "DH0000110080010405000800102030\r\nVN000011" + a + " ;x\"y 17\r\nVN000011abc\r\n";
        if (block)
            for (int i = 0; i < 50000; ++i) inhalt += "VN000011Zeile \"A\";, 42\r\n";
        inhalt += "ZN\r\nDH00002100800205050\r\nVN000021" + b + "\r\nVN000021  1 \r\nZN\r\n";
        return inhalt;
    };
    const std::string utf8 = "\xc3\x84pfel", cp1252 = "\xc4pfel", ascii = "Apfel";
    // In a file with no set given, a byte that cannot be UTF-8 decides for Windows-1252 at once,
    // while UTF-8 stays open until the end, as a later byte may still speak against it. So after a
    // long stretch of ASCII, CSV of the first entity is complete in one pass, but the other two
    // forms, which hold the second entity's "Äpfel", are not.
    const struct {
        const char* name;
        std::string inhalt;
        std::optional<TZeichensatz> gegeben;
        // Per form: written in the one pass; either, where the byte that is
        // no UTF-8 may come before the encoding reaches the first that is.
        std::array<std::optional<bool>, 3> ganz;
    } faelle[] = {
        {"ASCII", datei(ascii, true, ascii), std::nullopt, {true, true, true}},
        {"Windows-1252 from the start",
         datei(cp1252, false, utf8),
         std::nullopt,
         {true, true, true}},
        {"UTF-8 after a block of ASCII",
         datei(ascii, true, utf8),
         std::nullopt,
         {true, false, false}},
        {"UTF-8, then a byte that is none",
         datei(utf8, true, cp1252),
         std::nullopt,
         {std::nullopt, true, std::nullopt}},
        {"the same with the set given",
         datei(utf8, true, cp1252),
         TZeichensatz::Utf8,
         {true, true, true}},
        {"Windows-1252 after a block of ASCII",
         datei(ascii, true, cp1252),
         std::nullopt,
         {true, true, true}},
    };
    TJsonLinesForm jsonLines;
    const struct {
        const char* name;
        TMitschriftForm form;
    } formen[] = {
        {"CSV 1", {TMitschriftForm::Format::Csv, 0, ';', {}}},
        {"CSV 2 with commas", {TMitschriftForm::Format::Csv, 1, ',', {}}},
        {"JSON Lines", {TMitschriftForm::Format::JsonLines, 0, ';', jsonLines}},
    };
    for (const auto& fall : faelle) {
        TScratch s;
        const std::string pfad = s.Write("d.ads", fall.inhalt);
        for (std::size_t f = 0; f < std::size(formen); ++f) {
            const auto& form = formen[f];
            for (const bool aufbereitet : {false, true}) {
                SCOPED_TRACE(std::string(fall.name) + ", " + form.name +
                             (aufbereitet ? ", aufbereitet" : ""));
                // A fresh model for each combination. The template view and the writer have to be
                // set up and registered before Lies, because the rows are written while it runs.
                TAdisModell modell;
                TEntitaetsSicht vorlage(modell, nullptr);
                vorlage.SetAufbereitet(aufbereitet);
                if (fall.gegeben) vorlage.SetZeichensatz(*fall.gegeben);
                std::ostringstream mit;
                TMitschrift mitschrift(mit, vorlage, fall.gegeben.has_value(), form.form);
                modell.SetMitleser(&mitschrift);
                modell.Lies(pfad, PosixFileLayer());

                TEntitaetsSicht sicht(modell, modell.Leser());
                sicht.SetAufbereitet(aufbereitet);
                // The set is given or, if not, the one the load settled on. It must be the same
                // for Rest and for the comparison below, or the two outputs could differ for that
                // reason alone.
                sicht.SetZeichensatz(fall.gegeben.value_or(modell.Stand().zeichensatz));
                // Adds whatever the pass had to leave out, so mit is complete only from here on.
                // Comparing earlier would fail for the cases where the set turns out late.
                ASSERT_TRUE(mitschrift.Rest(sicht));
                if (fall.ganz[f]) {
                    EXPECT_EQ(mitschrift.Ganz(), *fall.ganz[f]);
                }
                std::ostringstream danach;
                if (form.form.format == TMitschriftForm::Format::Csv) {
                    sicht.Zeige(form.form.entitaet);
                    TExportAusschnitt teil;
                    teil.sicht = &sicht;
                    ASSERT_TRUE(SchreibeCsv(danach, teil, form.form.trenner));
                } else {
                    // Entity after entity, as a dataset writes each.
                    TAusgabePuffer p(danach);
                    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
                        sicht.Zeige(e);
                        ASSERT_TRUE(SchreibeJsonLinesEntitaet(p, sicht, form.form.jsonLines,
                                                              nullptr, 0, 0));
                    }
                }
                // Compared byte for byte, whether or not the pass wrote everything itself: the way
                // the rows were produced must not show in the output.
                EXPECT_EQ(mit.str(), danach.str());
            }
        }
    }
}

}  // namespace
