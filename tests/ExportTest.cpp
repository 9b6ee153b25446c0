#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <fstream>
#include <sstream>

#include "Talvo_Export.h"
#include "TestFiles.h"

namespace {

struct TLauf {
    int exit;
    QByteArray out, err;
};

TLauf Starte(const QStringList& args) {
    QProcess p;
    p.start(TALVO_EXPORT, args);
    p.waitForFinished(30000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

const std::string kBeispiel = "DH00001100800105052\r\nVN000011ABCDEXYZ\r\nZN\r\n";

// Umlauts and a byte without a character in Windows-1252, a short line, an
// entity without value lines and one without fields.
const std::string kMehrere =
    "DH0000210080020108000800203050\r\n"
    "VN000021K\xfche A B\r\nVN000021\x81"
    "X\r\nZN\r\n"
    "DH00003100800301020\r\nZN\r\n"
    "DH000041\r\nVN000041abc\r\nZN\r\n";

TEST(Export, OneFieldEntityAsJson) {
    TScratch s;
    const TLauf lauf = Starte({Q(s.Write("b.ads", kBeispiel))});
    EXPECT_EQ(lauf.exit, 0);
    EXPECT_TRUE(lauf.err.isEmpty());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(lauf.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << lauf.out.toStdString();
    const QJsonDocument expected = QJsonDocument::fromJson(R"([{"entity": "000011",
        "fields": [{"caption": "800105,5,2", "item": "800105", "length": 5, "decimals": 2,
                    "position": 9}],
        "lines": ["VN000011ABCDEX"], "rows": [["ABCDE"]]}])");
    EXPECT_EQ(doc, expected);
}

TEST(Export, OneFieldEntityAsCsvAndSummary) {
    TScratch s;
    const QString file = Q(s.Write("b.ads", kBeispiel));
    const TLauf csv = Starte({"--csv", "1", file});
    EXPECT_EQ(csv.exit, 0);
    EXPECT_EQ(csv.out, QByteArray("\xEF\xBB\xBF"
                                  "800105\r\nABCDE\r\n"));
    const TLauf summary = Starte({"--summary", file});
    EXPECT_EQ(summary.exit, 0);
    EXPECT_EQ(summary.out, "1\t000011\t1\t1\n");
}

TEST(Export, SeveralEntitiesUmlautsShortLinesUnderscores) {
    TScratch s;
    const QString file = Q(s.Write("m.ads", kMehrere));
    for (const bool unterstrich : {false, true}) {
        SCOPED_TRACE(unterstrich);
        QStringList args{file};
        if (unterstrich) args.prepend("--underscore");
        const TLauf lauf = Starte(args);
        ASSERT_EQ(lauf.exit, 0);
        const QJsonArray all = QJsonDocument::fromJson(lauf.out).array();
        ASSERT_EQ(all.size(), 3);
        const QJsonObject first = all[0].toObject();
        EXPECT_EQ(first["entity"].toString(), "000021");
        EXPECT_EQ(first["fields"].toArray()[1].toObject()["position"].toInt(), 17);
        EXPECT_EQ(first["lines"].toArray()[0].toString(), QString::fromUtf8("VN000021Kühe A B"));
        EXPECT_EQ(first["lines"].toArray()[1].toString(), QString::fromUtf16(u"VN000021\u0081X"));
        const QJsonArray rows = first["rows"].toArray();
        EXPECT_EQ(rows[0].toArray()[0].toString(),
                  QString::fromUtf8(unterstrich ? "Kühe_A_B" : "Kühe A B"));
        EXPECT_EQ(rows[0].toArray()[1].toString(), "");
        EXPECT_EQ(rows[1].toArray()[0].toString(), QString::fromUtf16(u"\u0081X"));
        const QJsonObject ohneWerte = all[1].toObject();
        EXPECT_TRUE(ohneWerte["lines"].toArray().isEmpty());
        EXPECT_TRUE(ohneWerte["rows"].toArray().isEmpty());
        const QJsonObject ohneFelder = all[2].toObject();
        EXPECT_TRUE(ohneFelder["fields"].toArray().isEmpty());
        EXPECT_EQ(ohneFelder["lines"].toArray()[0].toString(), "VN000041a");
        EXPECT_EQ(ohneFelder["rows"].toArray()[0].toArray().size(), 0);
    }
    const TLauf summary = Starte({"--summary", file});
    EXPECT_EQ(summary.out, "1\t000021\t2\t2\n2\t000031\t1\t0\n3\t000041\t0\t1\n");
}

TEST(Export, CsvQuoting) {
    TScratch s;
    const QString file = Q(s.Write("q.ads",
                                   "DH0000110080010105000800102050\r\n"
                                   "VN000011a;b  x\"y \r\nVN000011a,b  plain\r\nZN\r\n"));
    const struct {
        QStringList options;
        QByteArray expected;
    } cases[] = {
        {{}, "800101;800102\r\n\"a;b  \";\"x\"\"y \"\r\na,b  ;plain\r\n"},
        {{"--separator", ","}, "800101,800102\r\na;b  ,\"x\"\"y \"\r\n\"a,b  \",plain\r\n"},
        {{"--separator", "tab"}, "800101\t800102\r\na;b  \t\"x\"\"y \"\r\na,b  \tplain\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const TLauf lauf = Starte(c.options + QStringList{"--csv", "1", file});
        EXPECT_EQ(lauf.exit, 0);
        EXPECT_EQ(lauf.out, "\xEF\xBB\xBF" + c.expected);
    }
}

TEST(Export, ExitStatusesAndMessages) {
    TScratch s;
    const QString file = Q(s.Write("b.ads", kBeispiel));
    const struct {
        QStringList args;
        int exit;
        const char* err;  // part of standard error
    } cases[] = {
        {{Q(s.Path() + "/fehlt.ads")}, 1, "Datei nicht gefunden"},
        {{Q(s.Path())}, 1, "ist keine gewöhnliche Datei"},
        {{}, 2, "keine Datei"},
        {{"--gibtsnicht", file}, 2, "unbekannte Option"},
        {{file, file}, 2, "nur eine Datei"},
        {{"--csv", file}, 2, "Nummer"},
        {{"--csv", "0", file}, 2, "ab 1"},
        {{"--csv", "x", file}, 2, "ab 1"},
        {{"--csv", "2", file}, 2, "Entität 2 gibt es nicht"},
        {{"--csv", "1", "--summary", file}, 2, "schließen einander aus"},
        {{"--separator", "ab", "--csv", "1", file}, 2, "genau ein Zeichen"},
        {{"-o", file, file}, 2, "Eingabedatei"},
        {{"-o"}, 2, "Ausgabedatei"},
        {{"-o", Q(s.Path() + "/kein/ordner.json"), file}, 1, "Datei nicht gefunden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const TLauf lauf = Starte(c.args);
        EXPECT_EQ(lauf.exit, c.exit);
        EXPECT_TRUE(lauf.out.isEmpty()) << lauf.out.toStdString();
        EXPECT_TRUE(QString::fromUtf8(lauf.err).contains(QString::fromUtf8(c.err)))
            << lauf.err.toStdString();
    }
    std::ifstream in(file.toStdString(), std::ios::binary);
    std::stringstream inhalt;
    inhalt << in.rdbuf();
    EXPECT_EQ(inhalt.str(), kBeispiel);  // -o never reached the input
}

TEST(Export, OutputFileHelpAndVersion) {
    TScratch s;
    const QString file = Q(s.Write("b.ads", kBeispiel));
    const std::string out = s.Path() + "/aus.csv";
    const TLauf lauf = Starte({"--csv", "1", "-o", Q(out), file});
    EXPECT_EQ(lauf.exit, 0);
    EXPECT_TRUE(lauf.out.isEmpty());
    std::ifstream in(out, std::ios::binary);
    std::stringstream inhalt;
    inhalt << in.rdbuf();
    EXPECT_EQ(inhalt.str(),
              "\xEF\xBB\xBF"
              "800105\r\nABCDE\r\n");

    const TLauf hilfe = Starte({"--help"});
    EXPECT_EQ(hilfe.exit, 0);
    EXPECT_TRUE(hilfe.out.contains("Aufruf: talvo-export"));
    EXPECT_TRUE(QString::fromUtf8(hilfe.out).contains(u"Entität"));
    const TLauf version = Starte({"--version"});
    EXPECT_EQ(version.out, "talvo-export 1.2\n");
}

TEST(Export, ReadErrorPrintsNothingOnStandardOutput) {
    TScratch s;
    const std::string file = s.Write("b.ads", kBeispiel + kBeispiel);
    TFaultyFiles files(8, 30);
    std::ostringstream out, err;
    EXPECT_EQ(ExportMain({file}, out, err, files), 1);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("I/O-Fehler 5"), std::string::npos);
}

// A value line that cannot be read back, or a file changed while it is
// exported, ends in status 1 and a message naming the file, never in success.
TEST(Export, ReadBackFailureOrChangeIsNoSuccess) {
    const struct {
        const char* name;
        std::function<void(TFaultyFiles&, const std::string& path)> stoeren;
        const char* meldung;
    } faelle[] = {
        {"read-back error", [](TFaultyFiles& f, const std::string&) { f.readAtError_ = EIO; },
         "I/O-Fehler 5"},
        {"changed while exported",
         [](TFaultyFiles& f, const std::string& path) {
             f.onReadAt_ = [path] { std::ofstream(path, std::ios::app) << "VN000011ZZZZZ\r\n"; };
         },
         "während der Ausgabe geändert"},
    };
    for (const auto& fall : faelle) {
        for (const std::vector<std::string>& format :
             {std::vector<std::string>{}, std::vector<std::string>{"--csv", "1"}}) {
            SCOPED_TRACE(std::string(fall.name) + " " + std::to_string(format.size()));
            TScratch s;
            const std::string file = s.Write("b.ads", kBeispiel);
            TFaultyFiles files(1 << 20);
            fall.stoeren(files, file);
            std::vector<std::string> args = format;
            args.push_back(file);
            std::ostringstream out, err;
            EXPECT_EQ(ExportMain(args, out, err, files), 1);
            EXPECT_NE(err.str().find(file), std::string::npos) << err.str();
            EXPECT_NE(err.str().find(fall.meldung), std::string::npos) << err.str();
        }
    }
}

}  // namespace
