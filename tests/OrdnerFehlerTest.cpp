// A dataset folder under faults: rows that say their source, entity numbers
// that look alike, a schema with entries it cannot read, temporaries of runs
// that died, and a run killed at random moments.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <climits>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "Talvo_DatensatzOrdner.h"
#include "Talvo_Schema.h"
#include "TestFiles.h"
#include "Werkzeuge.h"

namespace {

using namespace std::string_literals;

std::string Voll(const std::string& pfad) {
    char voll[PATH_MAX];
    return ::realpath(pfad.c_str(), voll) ? std::string(voll) : pfad;
}

std::string Name(const std::string& pfad) { return QuellName(Voll(pfad)).name; }

// Every file below a folder, hidden ones too, relative to it.
std::set<std::string> Dateien(const std::string& ordner) {
    std::set<std::string> alle;
    QDirIterator it(QString::fromStdString(ordner), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) alle.insert(it.next().toStdString().substr(ordner.size() + 1));
    return alle;
}

QJsonObject Schema(const std::string& ordner) {
    return Json(Inhalt(ordner + "/_schema.json")).object();
}

}  // namespace

// Every object and row says the file it came from by its absolute path, the
// one _schema.json names for the output.
TEST(DatensatzOrdner, EveryRowNamesItsSource) {
    TScratch s;
    const std::string a = s.Write("a.ads", "DH00001100800105050\r\nVN00001112345\r\nZN\r\n");
    const std::string ziel = s.Path() + "/ziel";
    for (const std::string format : {"jsonl", "csv"}) {
        SCOPED_TRACE(format);
        ASSERT_EQ(Exportiere({"--format", format, "--ziel", ziel, a}).exit, 0);
        const std::string text = Inhalt(ziel + "/entity=000011/" + Name(a) + "." + format);
        const std::string pfad = Voll(a);
        EXPECT_EQ(text, format == "csv" ? "_quelle,line,status,800105\n" + pfad + ",2,N,12345\n"
                                        : "{\"_quelle\": \"" + pfad +
                                              "\", \"line\": 2, \"status\": \"N\", \"values\": "
                                              "{\"800105\": \"12345\"}}\n");
    }
}

// Entity numbers that differ only where a folder name cannot hold them
// ("/" and NUL) or in what stands for them get folders of their own.
TEST(DatensatzOrdner, EntityFoldersKeepNumbersApart) {
    TScratch s;
    const std::string a =
        s.Write("a.ads",
                "DH00/00100800105050\r\nVN00/00111111\r\nDH00_00100800105050\r\nVN00_00122222\r\n"
                "DH00%2F_00800105050\r\nVN00%2F_33333\r\n"s
                "DH00\0_0100800105050\r\nVN00\0_0144444\r\nZN\r\n"s);
    const std::string ziel = s.Path() + "/ziel";
    const TLauf lauf = Exportiere({"--format", "jsonl", "--ziel", ziel, a});
    ASSERT_EQ(lauf.exit, 0) << lauf.err;
    const std::string n = "/" + Name(a) + ".jsonl";
    EXPECT_EQ(Dateien(ziel),
              (std::set<std::string>{"_schema.json", "entity=00%2F001" + n, "entity=00_001" + n,
                                     "entity=00%252F_" + n, "entity=00%00_01" + n}));
    for (const auto& [ordner, wert] :
         {std::pair{"entity=00%2F001", "11111"}, std::pair{"entity=00_001", "22222"},
          std::pair{"entity=00%252F_", "33333"}, std::pair{"entity=00%00_01", "44444"}})
        EXPECT_NE(Inhalt(ziel + "/" + ordner + n).find(wert), std::string::npos) << ordner;
    EXPECT_EQ(EntitaetsOrdner("a/b%c"), "entity=a%2Fb%25c");
}

// An entry of _schema.json the run cannot read stays as it was and is named;
// a schema that is no JSON at all is kept beside it.
TEST(DatensatzOrdner, SchemaEntriesItCannotReadStay) {
    TScratch s;
    const std::string a = s.Write("a.ads", "DH00001100800105050\r\nVN00001112345\r\nZN\r\n");
    const std::string ziel = s.Path() + "/ziel";
    ASSERT_EQ(Exportiere({"--format", "jsonl", "--ziel", ziel, a}).exit, 0);
    QJsonObject schema = Schema(ziel);
    QJsonArray entities = schema.value("entities").toArray();
    const QJsonObject leer{{"entity", 11}, {"fields", QJsonArray{}}};
    const QJsonObject fremd{{"entity", "000077"}, {"name", "Fremd"}, {"fields", QJsonArray{}}};
    entities.append(leer);
    entities.append(fremd);
    entities.append(17);
    schema.insert("entities", entities);
    s.Write("ziel/_schema.json", QJsonDocument(schema).toJson().toStdString());
    const std::string b = s.Write("b.ads", "DH00002200800105050\r\nVN00002212345\r\nZN\r\n");
    const TLauf lauf = Exportiere({"--format", "jsonl", "--ziel", ziel, b});
    EXPECT_EQ(lauf.exit, 0) << lauf.err;
    EXPECT_NE(lauf.err.find("_schema.json: ein Eintrag unter \"entities\" ist nicht lesbar und "
                            "bleibt, wie er ist: {\"entity\":11,\"fields\":[]}"),
              std::string::npos)
        << lauf.err;
    EXPECT_NE(lauf.err.find("bleibt, wie er ist: 17"), std::string::npos) << lauf.err;
    const QJsonArray danach = Schema(ziel).value("entities").toArray();
    std::set<QString> nummern;
    for (const QJsonValue& e : danach) nummern.insert(e.toObject().value("entity").toString());
    EXPECT_EQ(nummern, (std::set<QString>{"", "000011", "000022", "000077"}));
    EXPECT_TRUE(danach.contains(leer));
    EXPECT_TRUE(danach.contains(17));
    EXPECT_EQ(Schema(ziel).value("sources").toArray().size(), 2);

    // No JSON at all: kept as _schema.json.unlesbar, and said.
    s.Write("ziel/_schema.json", "{kaputt");
    const TLauf kaputt = Exportiere({"--format", "jsonl", "--ziel", ziel, b});
    EXPECT_EQ(kaputt.exit, 0) << kaputt.err;
    EXPECT_EQ(Inhalt(ziel + "/_schema.json.unlesbar"), "{kaputt");
    EXPECT_NE(kaputt.err.find("_schema.json: nicht lesbar, bleibt als _schema.json.unlesbar"),
              std::string::npos)
        << kaputt.err;
}

// A definition line that ends before its entity number makes an entity with
// an empty one; the next run reads that entry back like any other.
TEST(DatensatzOrdner, SchemaEntryOfAnEmptyEntityNumberReadsBack) {
    TScratch s;
    const std::string a = s.Write("a.ads", "DH\r\nDH00001100800105050\r\nVN00001112345\r\nZN\r\n");
    const std::string ziel = s.Path() + "/ziel";
    ASSERT_EQ(Exportiere({"--format", "jsonl", "--ziel", ziel, a}).exit, 0);
    const TLauf wieder = Exportiere({"--format", "jsonl", "--ziel", ziel, a});
    EXPECT_EQ(wieder.exit, 0) << wieder.err;
    EXPECT_EQ(wieder.err.find("nicht lesbar"), std::string::npos) << wieder.err;
    std::multiset<QString> nummern;
    for (const QJsonValue& e : Schema(ziel).value("entities").toArray())
        nummern.insert(e.toObject().value("entity").toString());
    EXPECT_EQ(nummern, (std::multiset<QString>{"", "000011"}));
}

// Source paths read back byte for byte, a U+FEFF that opens one included
// (Qt's JSON reader drops that one when it stands raw in the text).
TEST(DatensatzOrdner, SchemaSourcesReadBackAsWritten) {
    for (const std::string& pfad :
         {"\xEF\xBB\xBF"
          "00.ads"s,
          "/a/\xEF\xBB\xBF\"b\"\n.ads"s, "\xEF\xBB\xBF\xEF\xBB\xBF"s, "/x/\\ufeff.ads"s}) {
        TSchema schema;
        schema.NimmQuelle("q", pfad);
        std::ostringstream erst;
        schema.SchreibeJson(erst, "jsonl");
        TSchema wieder;
        ASSERT_TRUE(wieder.LiesJson(erst.str(), nullptr)) << erst.str();
        EXPECT_EQ(wieder.Quellen(), schema.Quellen()) << erst.str();
    }
}

// A run that died leaves temporaries and its claim on the folder; the next
// run removes them. Those of a run that still works stay.
TEST(DatensatzOrdner, TemporariesOfDeadRunsGoThoseOfLiveOnesStay) {
    TScratch s;
    const std::string a = s.Write("a.ads", "DH00001100800105050\r\nVN00001112345\r\nZN\r\n");
    const std::string ziel = s.Path() + "/ziel";
    ASSERT_EQ(Exportiere({"--format", "jsonl", "--ziel", ziel, a}).exit, 0);
    const std::string lebt = s.Write("ziel/.talvo-lauf-LEBT01", "");
    s.Write("ziel/.talvo-lauf-TOT001", "");
    for (const std::string lauf : {"LEBT01", "TOT001"}) {
        s.Write("ziel/entity=000011/.talvo-export-" + lauf + "-abcdef", "halb");
        s.Write("ziel/.talvo-export-" + lauf + "-ghijkl", "halb");
    }
    const int fd = ::open(lebt.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const TLauf lauf = Exportiere({"--format", "jsonl", "--ziel", ziel, a});
    ::close(fd);
    EXPECT_EQ(lauf.exit, 0) << lauf.err;
    EXPECT_EQ(Dateien(ziel),
              (std::set<std::string>{"_schema.json", "entity=000011/" + Name(a) + ".jsonl",
                                     ".talvo-lauf-LEBT01", ".talvo-export-LEBT01-ghijkl",
                                     "entity=000011/.talvo-export-LEBT01-abcdef"}));
}

// Earlier versions' temporaries (.talvo-export-XXXXXX, of no run) go once
// no one has written to them for half an hour and no one locks them; a
// fresh one, or one a writer locks, may be a live program's and stays.
TEST(DatensatzOrdner, TemporariesOfEarlierVersionsGoWhenOldAndUnlocked) {
    TScratch s;
    const std::string a = s.Write("a.ads", "DH00001100800105050\r\nVN00001112345\r\nZN\r\n");
    const std::string ziel = s.Path() + "/ziel";
    ASSERT_EQ(Exportiere({"--format", "jsonl", "--ziel", ziel, a}).exit, 0);
    const struct {
        std::string name;
        int alterMinuten;
        bool gesperrt, bleibt;
    } faelle[] = {
        {".talvo-export-a1B2c3", 120, false, false},
        {"entity=000011/.talvo-export-Zz9yX8", 31, false, false},
        {".talvo-export-q1w2e3", 5, false, true},
        {".talvo-export-r4t5z6", 120, true, true},
        {".talvo-export-ab-cd", 120, false, true},  // no name of ours
        {".talvo-export-abcdefg", 120, false, true},
    };
    std::vector<int> sperren;
    for (const auto& f : faelle) {
        const std::string pfad = s.Write("ziel/" + f.name, "halb");
        const timespec zeiten[2] = {{::time(nullptr) - f.alterMinuten * 60, 0},
                                    {::time(nullptr) - f.alterMinuten * 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, pfad.c_str(), zeiten, 0), 0);
        if (!f.gesperrt) continue;
        sperren.push_back(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(sperren.back(), LOCK_EX), 0);
    }
    const TLauf lauf = Exportiere({"--format", "jsonl", "--ziel", ziel, a});
    for (const int fd : sperren) ::close(fd);
    EXPECT_EQ(lauf.exit, 0) << lauf.err;
    std::set<std::string> erwartet{"_schema.json", "entity=000011/" + Name(a) + ".jsonl"};
    for (const auto& f : faelle)
        if (f.bleibt) erwartet.insert(f.name);
    EXPECT_EQ(Dateien(ziel), erwartet);
}

namespace {

// A source in two versions with other entities, large enough that writing
// it takes a while: each output of the source says which version it is.
std::string Fassung(char wert, const std::string& zweite) {
    std::string text;
    for (const std::string& nummer : {std::string("000011"), zweite}) {
        text += "DH" + nummer + "00800105050\r\n";
        for (int i = 0; i < 20000; ++i) text += "VN" + nummer + std::string(5, wert) + "\r\n";
    }
    return text + "ZN\r\n";
}

pid_t StarteExport(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(TALVO_EXPORT)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    EXPECT_EQ(::posix_spawn(&pid, TALVO_EXPORT, &aktionen, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&aktionen);
    return pid;
}

}  // namespace

// A run killed at any moment leaves each source's outputs all old or, once the
// next run into the folder has completed what the killed one began, all new;
// never some of each, and no temporaries once the next run is done.
TEST(DatensatzOrdner, KilledRunLeavesOldOrNewOutputs) {
    TScratch s;
    const std::string ziel = s.Path() + "/ziel";
    const std::string alt = Fassung('Q', "000022"), neu = Fassung('W', "000033");
    const std::string a = s.Write("a.ads", alt);
    const std::string anderes = s.Write("b.ads", "DH00004400800105050\r\nVN00004400000\r\nZN\r\n");
    ASSERT_EQ(Exportiere({"--format", "jsonl", "--ziel", ziel, a}).exit, 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Exportiere({"--format", "jsonl", "--ziel", ziel, a}).exit, 0);
    const auto dauer = std::chrono::steady_clock::now() - start;
    const std::string n = Name(a) + ".jsonl";
    const std::set<std::string> alte = {"entity=000011/" + n, "entity=000022/" + n};
    const std::set<std::string> neue = {"entity=000011/" + n, "entity=000033/" + n};
    std::mt19937 zufall(28);
    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE(kill);
        const bool zuNeu = kill % 2 == 0;
        s.Write("a.ads", zuNeu ? neu : alt);
        const pid_t pid = StarteExport({"--format", "jsonl", "--ziel", ziel, "-j", "1", a});
        std::this_thread::sleep_for(
            std::chrono::duration_cast<std::chrono::microseconds>(dauer * 2) *
            std::uniform_real_distribution<double>(0, 1)(zufall));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The next run completes or clears what the killed one left.
        ASSERT_EQ(Exportiere({"--format", "jsonl", "--ziel", ziel, anderes}).exit, 0);
        std::set<std::string> quelle;
        for (const std::string& d : Dateien(ziel)) {
            EXPECT_EQ(d.find("/.talvo-"), std::string::npos) << d;
            EXPECT_FALSE(d.starts_with(".talvo-")) << d;
            if (d.ends_with("/" + n)) quelle.insert(d);
        }
        const bool istNeu = quelle == neue;
        EXPECT_TRUE(istNeu || quelle == alte);
        for (const std::string& d : quelle) {
            const std::string text = Inhalt(ziel + "/" + d);
            EXPECT_EQ(text.find(std::string(5, istNeu ? 'Q' : 'W')), std::string::npos) << d;
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20000) << d;
        }
        ASSERT_FALSE(Schema(ziel).isEmpty());
        // Back to the version on disk before the next kill.
        ASSERT_EQ(Exportiere({"--format", "jsonl", "--ziel", ziel, a}).exit, 0);
    }
}

// A separator that occurs in the header's words or the line numbers gets
// them quoted, as every value is.
TEST(DatensatzOrdner, CsvSeparatorInHeaderAndLineNumbers) {
    TScratch s;
    const std::string a = s.Write("a.ads", "DH00001100800105050\r\nVN00001112345\r\nZN\r\n");
    const std::string ziel = s.Path() + "/ziel";
    // The path as a field: quoted where it holds the separator.
    const auto q = [p = Voll(a)](char t) {
        return p.find(t) == std::string::npos ? p : "\"" + p + "\"";
    };
    for (const auto& [trenner, erwartet] :
         {std::pair{"2", "_quelle2line2status2800105\n" + q('2') + "2\"2\"2N2\"12345\"\n"},
          std::pair{"l", "\"_quelle\"l\"line\"lstatusl800105\n" + q('l') + "l2lNl12345\n"},
          std::pair{"u", "\"_quelle\"ulineu\"status\"u800105\n" + q('u') + "u2uNu12345\n"}}) {
        SCOPED_TRACE(trenner);
        const TLauf lauf =
            Exportiere({"--format", "csv", "--separator", trenner, "--ziel", ziel, a});
        ASSERT_EQ(lauf.exit, 0) << lauf.err;
        EXPECT_EQ(Inhalt(ziel + "/entity=000011/" + Name(a) + ".csv"), erwartet);
    }
}

// "--" ends the options in both tools: a file whose name starts with "-".
TEST(Aufruf, DoubleDashEndsTheOptions) {
    TScratch s;
    s.Write("-a.ads", "DH00001100800105050\r\nVN00001112345\r\nZN\r\n");
    const std::string alt = QDir::currentPath().toStdString();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(s.Path())));
    const TLauf export_ = Exportiere({"--summary", "--", "-a.ads"});
    const TLauf pruefen = Pruefe({"--", "-a.ads"});
    const TLauf zweimal = Exportiere({"--summary", "--", "--", "-a.ads"});
    QDir::setCurrent(QString::fromStdString(alt));
    EXPECT_EQ(export_.exit, 0) << export_.err;
    EXPECT_EQ(export_.out, "1\t000011\t1\t1\n");
    EXPECT_NE(pruefen.exit, 2) << pruefen.err;
    EXPECT_TRUE(pruefen.err.empty()) << pruefen.err;
    // After "--" even "--" is a file's name.
    EXPECT_EQ(zweimal.exit, 2);
    EXPECT_NE(zweimal.err.find("nur eine Datei"), std::string::npos) << zweimal.err;
}

// A file changed while it is checked (grown, truncated, rewritten) gives no
// report of either version: exit 1, "complete": false, the reason named.
TEST(PruefenUnterFehlern, FileChangedWhileCheckedIsNoReport) {
    const std::string inhalt = Fassung('Q', "000022");
    for (const std::string art : {"wachsen", "kuerzen", "umschreiben"}) {
        SCOPED_TRACE(art);
        TScratch s;
        const std::string a = s.Write("a.ads", inhalt);
        TFaultyFiles dateien(64 * 1024);
        bool einmal = false;
        dateien.onRead_ = [&] {
            if (std::exchange(einmal, true)) return;
            if (art == "wachsen") std::ofstream(a, std::ios::app) << "VN00001100000\r\n";
            if (art == "kuerzen") ::truncate(a.c_str(), 100);
            if (art == "umschreiben") {
                std::fstream f(a, std::ios::in | std::ios::out | std::ios::binary);
                f.seekp(1000);
                f << "WWWWW";
                f.close();
                SpaeterGeaendert(a);
            }
        };
        const TLauf lauf = Pruefe({"--format", "json", a}, dateien);
        EXPECT_EQ(lauf.exit, 1) << lauf.err;
        EXPECT_NE(lauf.err.find(a + ": Die Datei wurde während der Prüfung geändert"),
                  std::string::npos)
            << lauf.err;
        EXPECT_NE(lauf.out.find("\"complete\": false"), std::string::npos) << lauf.out;
    }
}

// A reader that goes away (| head) ends both tools with status 1 and the
// broken pipe's message, not with a signal.
TEST(Aufruf, BrokenPipeIsStatusOne) {
    TScratch s;
    std::string viele = "DH00001100800105050\r\n";
    for (int i = 0; i < 200000; ++i) viele += "VN0000111234\r\n";
    const std::string a = s.Write("a.ads", viele + "ZN\r\n");
    const std::string fehler = s.Path() + "/fehler.txt";
    for (const auto& [programm, format] :
         {std::pair{TALVO_EXPORT, "jsonl"}, std::pair{TALVO_PRUEFEN, "text"}}) {
        SCOPED_TRACE(programm);
        QProcess p;
        const TLauf lauf =
            Starte(p, "bash",
                   {"-c",
                    "\"$0\" --format \"$1\" \"$2\" 2>\"$3\" | head -c 1 >/dev/null; "
                    "exit ${PIPESTATUS[0]}",
                    programm, format, QString::fromStdString(a), QString::fromStdString(fehler)});
        EXPECT_EQ(lauf.exit, 1);
        EXPECT_NE(Inhalt(fehler).find("I/O-Fehler 109"), std::string::npos) << Inhalt(fehler);
    }
}

// File names are their bytes in every report: a newline or a byte that is no
// UTF-8 escaped in text, JSON with the bytes beside the text, the SARIF URI
// percent-encoded from the bytes; the summary escapes control characters.
TEST(Namen, ReportsNameFilesByTheirBytes) {
    TScratch s;
    const std::string kurz = "DH00001100800105050\r\nVN0000111\r\nZN\r\n";  // a line too short
    const std::string zeile = s.Write("a\nb.ads", kurz);
    const std::string latin = s.Write("x\xe4.ads", kurz);
    s.Write("x\xc3\xa4.ads", kurz);

    const TLauf text = Pruefe({zeile});
    EXPECT_EQ(text.exit, 0) << text.err;
    std::size_t zeilen = 0;
    for (std::size_t von = 0, bis; (bis = text.out.find('\n', von)) != std::string::npos;
         von = bis + 1, ++zeilen)
        EXPECT_EQ(text.out.substr(von, s.Path().size() + 11), s.Path() + "/a\\x0ab.ads")
            << text.out;
    EXPECT_GE(zeilen, 2u);

    const QJsonObject json = Json(Pruefe({"--format", "json", latin}).out).array()[0].toObject();
    EXPECT_EQ(QByteArray::fromBase64(json.value("file_base64").toString().toLatin1()).toStdString(),
              latin);
    const TLauf sarif = Pruefe({"--format", "sarif", latin});
    EXPECT_NE(sarif.out.find("x%E4.ads\""), std::string::npos) << sarif.out;

    const std::string steuer = s.Write("s.ads",
                                       "DH00\x01"
                                       "01100800105050\r\nZN\r\n");
    const TLauf summe = Exportiere({"--summary", steuer});
    EXPECT_EQ(summe.out, "1\t00\\x01011\t1\t0\n") << summe.err;
}

// talvo-export names a source by its bytes: in JSON its text and, where it
// is no UTF-8, its bytes in base64 (_quelle_base64, path_base64), in CSV
// bytes that are no UTF-8 as \xHH, in messages too; "x\xe4.ads" and "xä.ads"
// never look alike, and a second run keeps both in _schema.json.
TEST(DatensatzOrdner, SourcesNamedByTheirBytes) {
    TScratch s;
    const std::string kurz = "DH00001100800105050\r\nVN00001112345\r\nZN\r\n";
    const std::string latin = Voll(s.Write("x\xe4.ads", kurz));
    const std::string utf8 = Voll(s.Write("x\xc3\xa4.ads", kurz));
    const std::string ziel = s.Path() + "/ziel", csv = s.Path() + "/csv";
    auto bytes = [](const QJsonObject& o, const char* key) -> std::string {
        const QJsonValue roh = o.value(QString::fromLatin1(key) + "_base64");
        if (roh.isString()) return QByteArray::fromBase64(roh.toString().toLatin1()).toStdString();
        return o.value(QString::fromLatin1(key)).toString().toStdString();
    };
    for (int lauf = 0; lauf < 2; ++lauf) {
        const TLauf l =
            Exportiere({"--format", "jsonl", "--ziel", ziel, lauf ? utf8 : latin, utf8});
        ASSERT_EQ(l.exit, 0) << l.err;
        std::set<std::string> quellen, pfade;
        for (const QJsonValue q : Schema(ziel).value("sources").toArray()) {
            pfade.insert(bytes(q.toObject(), "path"));
            EXPECT_EQ(q.toObject().contains("path_base64"), bytes(q.toObject(), "path") == latin);
        }
        EXPECT_EQ(pfade, (std::set<std::string>{latin, utf8})) << Inhalt(ziel + "/_schema.json");
        for (const std::string& pfad : {latin, utf8}) {
            const std::string zeile =
                Inhalt(ziel + "/entity=000011/" + Name(pfad) + ".jsonl").substr(0, 400);
            const QJsonObject o = Json(zeile.substr(0, zeile.find('\n'))).object();
            EXPECT_EQ(bytes(o, "_quelle"), pfad) << zeile;
            EXPECT_EQ(o.contains("_quelle_base64"), pfad == latin) << zeile;
        }
    }
    ASSERT_EQ(Exportiere({"--format", "csv", "--ziel", csv, latin}).exit, 0);
    const std::string zeilen = Inhalt(csv + "/entity=000011/" + Name(latin) + ".csv");
    EXPECT_NE(zeilen.find("/x\\xe4.ads"), std::string::npos) << zeilen;
    const std::string fehlt = s.Path() + "/y\xe4.ads";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--format", "jsonl", "--ziel", ziel, fehlt},
          std::vector<std::string>{fehlt}}) {
        const TLauf l = Exportiere(args);
        EXPECT_NE(l.err.find("/y\\xe4.ads: "), std::string::npos) << l.err;
    }
}

// A disk that fills at any point of a run (the outputs, the journal, the
// schema) leaves the source's old outputs as they were and no temporary.
TEST(DatensatzOrdner, DiskFullAtAnyPointLeavesTheOldOutputs) {
    TScratch s;
    const auto fassung = [](char wert, const std::string& zweite) {
        std::string text;
        for (const std::string& nummer : {std::string("000011"), zweite}) {
            text += "DH" + nummer + "00800105050\r\n";
            for (int i = 0; i < 200; ++i) text += "VN" + nummer + std::string(5, wert) + "\r\n";
        }
        return text + "ZN\r\n";
    };
    const std::string a = s.Write("a.ads", fassung('Q', "000022"));
    const std::string ziel = s.Path() + "/ziel";
    const auto stand = [&ziel] {
        std::map<std::string, std::string> alles;
        for (const std::string& d : Dateien(ziel)) alles[d] = Inhalt(ziel + "/" + d);
        return alles;
    };
    ASSERT_EQ(Exportiere({"--format", "jsonl", "--ziel", ziel, a}).exit, 0);
    const auto vorher = stand();
    s.Write("a.ads", fassung('W', "000033"));
    for (std::size_t frei = 0;; frei += 5000) {
        SCOPED_TRACE(frei);
        TVolleFiles voll(frei);
        const TLauf lauf = Exportiere({"--format", "jsonl", "--ziel", ziel, "-j", "1", a}, voll);
        if (lauf.exit == 0) break;  // room enough for all of it
        EXPECT_EQ(lauf.exit, 1);
        EXPECT_NE(lauf.err.find("Kapazität"), std::string::npos) << lauf.err;
        const bool gleich = stand() == vorher;
        EXPECT_TRUE(gleich);
        ASSERT_LT(frei, 1000000u);
    }
}
