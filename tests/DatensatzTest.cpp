// The encodings of the writers' buffer, JSON Lines, and many files into a
// folder or a SQLite database: failures of one file among good ones, files
// changed while written, the schema over several sources, the calls.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "LexikonDatei.h"
#include "Talvo_AusgabePuffer.h"
#include "Talvo_DatensatzOrdner.h"
#include "Talvo_Export.h"
#include "Talvo_Modell.h"
#include "Talvo_Sqlite.h"
#include "Talvo_ZeilenLeser.h"
#include "TestFiles.h"
#include "Werkzeuge.h"

namespace {

// How a database knows a source read without options.
const std::string kOptionen = "lf=0 zeichensatz=auto underscore=0 ohne-kopf=0";

// A source's absolute path, as every row of a folder names it.
std::string Voll(const std::string& pfad) {
    char voll[PATH_MAX];
    return ::realpath(pfad.c_str(), voll) ? std::string(voll) : pfad;
}

// What the outputs of a source are called in a folder: "a.ads.1f0c9a2e".
std::string AusgabeName(const std::string& pfad) { return QuellName(Voll(pfad)).name; }

// Every file below a folder, hidden ones too, relative to it.
std::set<std::string> Baum(const std::string& ordner) {
    std::set<std::string> alle;
    QDirIterator it(QString::fromStdString(ordner), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const std::string pfad = it.next().toStdString();
        alle.insert(pfad.substr(ordner.size() + 1));
    }
    return alle;
}

// --- the buffer's encodings against the plain rule they replace -------------

std::string JsonVorher(std::string_view bytes, TZeichensatz zs) {
    std::string utf8, out = "\"";
    AlsUtf8Anhaengen(utf8, bytes, zs);
    for (const char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", c);
                    out += code;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string CsvVorher(std::string_view bytes, char trenner, TZeichensatz zs) {
    std::string utf8;
    AlsUtf8Anhaengen(utf8, bytes, zs);
    if (utf8.find_first_of(std::string{trenner, '"', '\r', '\n'}) == std::string::npos) return utf8;
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Every byte at every place of an eight-byte step, in both sets, with valid
// and broken UTF-8 around it.
TEST(AusgabePuffer, EncodesEveryByteAsThePlainRule) {
    const std::string umgebungen[] = {"abcdefghijklmnopq", "K\xc3\xbche und \xc3\xb6l!",
                                      "\xc3(broken\xe2\x82", ""};
    for (const TZeichensatz zs : {TZeichensatz::Cp1252, TZeichensatz::Utf8}) {
        for (const std::string& umgebung : umgebungen) {
            for (int b = 0; b < 256; ++b) {
                for (std::size_t stelle = 0; stelle <= umgebung.size(); ++stelle) {
                    std::string text = umgebung;
                    text.insert(stelle, 1, static_cast<char>(b));
                    SCOPED_TRACE(std::to_string(b) + " at " + std::to_string(stelle) + " in \"" +
                                 umgebung + "\"" + (zs == TZeichensatz::Utf8 ? " UTF-8" : ""));
                    std::ostringstream out;
                    {
                        TAusgabePuffer p(out, 64);
                        p.Json(text, zs);
                        p << '|';
                        p.Csv(text, ';', zs);
                        p << '|';
                        p.Csv(text, '\t', zs);
                        p << '|';
                        p.Utf8(text, zs);
                    }
                    std::string utf8;
                    AlsUtf8Anhaengen(utf8, text, zs);
                    std::string angehaengt = "x";
                    TAusgabePuffer::Utf8Anhaengen(angehaengt, text, zs);
                    ASSERT_EQ(out.str(), JsonVorher(text, zs) + "|" + CsvVorher(text, ';', zs) +
                                             "|" + CsvVorher(text, '\t', zs) + "|" + utf8);
                    ASSERT_EQ(angehaengt, "x" + utf8);
                    std::string json = "x";
                    TAusgabePuffer::JsonAnhaengen(json, text, zs);
                    ASSERT_EQ(json, "x" + JsonVorher(text, zs));
                }
            }
        }
    }
}

// A value larger than the buffer, and numbers.
TEST(AusgabePuffer, LargeValuesAndNumbers) {
    std::ostringstream out;
    const std::string gross(100000, '\xe4');
    {
        TAusgabePuffer p(out, 1024);
        p << std::int64_t{-42} << ' ';
        p.Json(gross, TZeichensatz::Cp1252);
        EXPECT_EQ(p.Geschrieben(), 4u + 2 + 2 * gross.size());
    }
    std::string erwartet = "-42 \"";
    for (std::size_t i = 0; i < gross.size(); ++i) erwartet += "\xc3\xa4";
    EXPECT_EQ(out.str(), erwartet + "\"");
}

// Output written before the file's character set is known is held: taken
// back whole, even where it outgrew the buffer, or let go.
TEST(AusgabePuffer, HeldOutputIsTakenBackOrLetGo) {
    const std::string gross(1000, 'x');
    std::ostringstream out;
    {
        TAusgabePuffer p(out, 64);
        p << std::string_view("a");
        std::uint64_t marke = p.Halte();
        p << std::string_view(gross);
        p.Zeile();
        EXPECT_EQ(out.str(), "");
        EXPECT_TRUE(p.NurAsciiSeit(marke));
        p.Json("\xe4", TZeichensatz::Cp1252);
        EXPECT_FALSE(p.NurAsciiSeit(marke));
        p.Zuruecknehmen(marke);
        p << std::string_view("b");
        marke = p.Halte();
        p << std::string_view(gross);
        p.Freigeben();
        p.Flush();
        EXPECT_EQ(out.str(), "ab" + gross);
        p << std::string_view("c");
    }
    EXPECT_EQ(out.str(), "ab" + gross + "c");
}

// --- JSON Lines --------------------------------------------------------------

// A comment line and an entity between value lines of one entity, decimals,
// no value, an umlaut.
const std::string kZeilen =
    "DH00001100800105030008001090510\r\n"
    "VN00001100700123\r\n"
    "CN a comment\r\n"
    "VD000011???  -5 \r\n"
    "ZN\r\n"
    "DH00002100800106080\r\n"
    "VN00002120131105\r\n"
    "ZN\r\n"
    "DH00003100800107040\r\n"
    "VN000031K\xfche\r\n"
    "ZN\r\n";

TEST(JsonLines, OneObjectPerValueLine) {
    TScratch s;
    const std::string datei = s.Write("z.ads", kZeilen);
    const std::string lexikon = s.Write("lexikon.ads", LexikonDatei());
    const struct {
        std::vector<std::string> args;
        std::string erwartet;
    } faelle[] = {
        {{},
         R"({"entity": "000011", "line": 2, "status": "N", "values": {"800105": "007", "800109": "00123"}}
{"entity": "000011", "line": 4, "status": "D", "values": {"800105": "???", "800109": "  -5 "}}
{"entity": "000021", "line": 7, "status": "N", "values": {"800106": "20131105"}}
{"entity": "000031", "line": 10, "status": "N", "values": {"800107": "Kühe"}}
)"},
        {{"--aufbereitet", "--lexikon", lexikon},
         R"({"entity": "000011", "line": 2, "status": "N", "values": {"800105": 7, "800109": 12.3}}
{"entity": "000011", "line": 4, "status": "D", "values": {"800105": null, "800109": -0.5}}
{"entity": "000021", "line": 7, "status": "N", "values": {"800106": "20131105"}}
{"entity": "000031", "line": 10, "status": "N", "values": {"800107": "Kühe"}}
)"},
        {{"--aufbereitet", "--lexikon", lexikon, "--namen"},
         R"({"entity": "000011", "line": 2, "status": "N", "values": {"Nummer der Kalbung": 7, "800109": 12.3}}
{"entity": "000011", "line": 4, "status": "D", "values": {"Nummer der Kalbung": null, "800109": -0.5}}
{"entity": "000021", "line": 7, "status": "N", "values": {"Kalbedatum": "20131105"}}
{"entity": "000031", "line": 10, "status": "N", "values": {"Herkunft": "Kühe"}}
)"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.args.size());
        std::vector<std::string> args = fall.args;
        args.insert(args.end(), {"--format", "jsonl", datei});
        const TLauf lauf = Exportiere(args);
        EXPECT_EQ(lauf.exit, 0) << lauf.err;
        EXPECT_EQ(lauf.out, fall.erwartet);
    }
}

// Counting between consecutive lines gives what the model counts from its
// marks, with CR LF, LF, lone CR and lines of other kinds between.
TEST(JsonLines, FileLinesAsTheModelCountsThem) {
    for (const bool lf : {false, true}) {
        SCOPED_TRACE(lf);
        std::string text = "DH00001100800105050\r\n";
        for (int i = 0; i < 3000; ++i) {
            text += "VN00001112345";
            text += i % 7 == 0 ? "\n" : i % 11 == 0 ? "\r" : "\r\n";
            if (i % 13 == 0) text += "CN comment\r\n";
        }
        text += "ZN\r\n";
        TScratch s;
        TAdisModell modell;
        TLeseOptionen optionen;
        optionen.lfEndetZeile = lf;
        modell.Lies(s.Write("l.ads", text), PosixFileLayer(), optionen);
        const TEntitaet& ent = modell.Entitaet(0);
        auto folge = modell.NeuerLeser();
        auto einzeln = modell.NeuerLeser();
        std::uint64_t nummer = 0;
        for (std::size_t i = 0; i < modell.Zeilen(0); ++i) {
            nummer = modell.DateiZeileNach(*folge, ent, i, nummer);
            ASSERT_EQ(nummer, modell.DateiZeile(*einzeln, ent, i)) << i;
        }
    }
}

// --- many files --------------------------------------------------------------

// Reading back fails for the files whose name ends so; all else is real.
class TBrichtBeim final : public TRealFiles {
  public:
    explicit TBrichtBeim(std::string ende) : ende_(std::move(ende)) {}
    int OpenRead(const std::string& path) override {
        const int fd = TRealFiles::OpenRead(path);
        const std::lock_guard lock(mutex_);
        if (fd >= 0 && path.size() >= ende_.size() &&
            path.compare(path.size() - ende_.size(), ende_.size(), ende_) == 0)
            kaputt_.insert(fd);
        return fd;
    }
    ssize_t ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) override {
        {
            const std::lock_guard lock(mutex_);
            if (kaputt_.count(fd)) return -EIO;
        }
        return TRealFiles::ReadAt(fd, buffer, size, offset);
    }
    void Close(int fd) override {
        {
            const std::lock_guard lock(mutex_);
            kaputt_.erase(fd);
        }
        TRealFiles::Close(fd);
    }

  private:
    std::string ende_;
    std::mutex mutex_;
    std::set<int> kaputt_;
};

const std::string kGut = "DH00001100800105050\r\nVN00001112345\r\nVN00001167890\r\nZN\r\n";

// A file that cannot be read back and one that is missing, among good ones:
// both are named, the others are written complete, nothing of the failing one
// looks complete, and the exit status says so.
TEST(Datensatz, FailingFileAmongGoodOnes) {
    for (const std::string format : {"jsonl", "csv", "sqlite"}) {
        for (const std::string jobs : {"1", "3"}) {
            SCOPED_TRACE(format + " -j " + jobs);
            TScratch s;
            const std::string a = s.Write("a.ads", kGut), b = s.Write("b.ads", kGut),
                              c = s.Path() + "/c.ads", d = s.Write("d.ads", kGut);
            const std::string ziel = s.Path() + "/ziel";
            TBrichtBeim dateien("/b.ads");
            const std::vector<std::string> art =
                format == "sqlite" ? std::vector<std::string>{"--sqlite", ziel}
                                   : std::vector<std::string>{"--format", format, "--ziel", ziel};
            std::vector<std::string> args = art;
            args.insert(args.end(), {"-j", jobs, a, b, c, d});
            const TLauf lauf = Exportiere(args, dateien);
            EXPECT_EQ(lauf.exit, 1);
            EXPECT_NE(lauf.err.find(b + ": I/O-Fehler 31"), std::string::npos) << lauf.err;
            EXPECT_NE(lauf.err.find(c + ": Datei nicht gefunden"), std::string::npos) << lauf.err;
            EXPECT_EQ(lauf.err.find("a.ads"), std::string::npos) << lauf.err;
            if (format == "sqlite") {
                TSqliteDatenbank db(ziel, false);
                for (const auto& [datei, bekannt] :
                     {std::pair{a, TSqliteDatenbank::TBekannt::Gleich},
                      std::pair{b, TSqliteDatenbank::TBekannt::Neu},
                      std::pair{d, TSqliteDatenbank::TBekannt::Gleich}}) {
                    TSqliteQuelle quelle;
                    quelle.pfad = datei;
                    TFileIdentity id;
                    ASSERT_EQ(PosixFileLayer().IdentifyPath(datei, id), 0);
                    quelle.groesse = id.size;
                    quelle.geaendertNs = id.mtimeNs;
                    quelle.optionen = kOptionen;
                    quelle.optionen = kOptionen;
                    EXPECT_EQ(db.Bekannt(quelle), bekannt) << datei;
                }
            } else {
                const std::string e = "." + format;
                EXPECT_EQ(Baum(ziel), (std::set<std::string>{
                                          "_schema.json", "entity=000011/" + AusgabeName(a) + e,
                                          "entity=000011/" + AusgabeName(d) + e}));
                const std::string q = Voll(a);
                EXPECT_EQ(Inhalt(ziel + "/entity=000011/" + AusgabeName(a) + e),
                          format == "csv" ? "_quelle,line,status,800105\n" + q + ",2,N,12345\n" +
                                                q + ",3,N,67890\n"
                                          : "{\"_quelle\": \"" + q +
                                                "\", \"line\": 2, \"status\": \"N\", \"values\": "
                                                "{\"800105\": \"12345\"}}\n{\"_quelle\": \"" +
                                                q +
                                                "\", \"line\": 3, \"status\": "
                                                "\"N\", \"values\": {\"800105\": \"67890\"}}\n");
            }
        }
    }
}

// A file changed while it is written leaves no output that looks complete.
TEST(Datensatz, FileChangedWhileWritten) {
    for (const std::string format : {"jsonl", "sqlite"}) {
        SCOPED_TRACE(format);
        TScratch s;
        const std::string a = s.Write("a.ads", kGut);
        const std::string ziel = s.Path() + "/ziel";
        TFaultyFiles dateien(1 << 20);
        dateien.onReadAt_ = [a] { std::ofstream(a, std::ios::app) << "VN00001100000\r\n"; };
        const TLauf lauf = Exportiere(
            format == "sqlite" ? std::vector<std::string>{"--sqlite", ziel, a}
                               : std::vector<std::string>{"--format", format, "--ziel", ziel, a},
            dateien);
        EXPECT_EQ(lauf.exit, 1);
        EXPECT_NE(lauf.err.find(a + ": Die Datei wurde während der Ausgabe geändert"),
                  std::string::npos)
            << lauf.err;
        if (format == "sqlite") {
            TSqliteDatenbank db(ziel, false);
            TSqliteQuelle quelle;
            quelle.pfad = a;
            EXPECT_EQ(db.Bekannt(quelle), TSqliteDatenbank::TBekannt::Neu);
        } else {
            EXPECT_EQ(Baum(ziel), std::set<std::string>{"_schema.json"});
        }
    }
}

// An entity with other fields in another file: the schema has them all, each
// with its largest length, decimals and widest kind; a later run adds to it.
TEST(Datensatz, SchemaMergesWhatEveryFileDefined) {
    TScratch s;
    const std::string lexikon = s.Write("lexikon.ads", LexikonDatei());
    const std::string eins = s.Write("eins.ads", "DH00001100800105030\r\nVN000011007\r\nZN\r\n");
    const std::string zwei =
        s.Write("zwei.ads", "DH00001100800109051008001050520\r\nVN0000110012300007\r\nZN\r\n");
    const std::string drei = s.Write("drei.ads", "DH00003300800199040\r\nVN000033abcd\r\nZN\r\n");
    const std::string ziel = s.Path() + "/ziel";
    ASSERT_EQ(
        Exportiere({"--format", "jsonl", "--ziel", ziel, "--lexikon", lexikon, eins, zwei}).exit,
        0);
    ASSERT_EQ(Exportiere({"--format", "jsonl", "--ziel", ziel, drei}).exit, 0);
    QJsonObject alles =
        QJsonDocument::fromJson(QByteArray::fromStdString(Inhalt(ziel + "/_schema.json"))).object();
    // Each source once, by the name of its outputs.
    EXPECT_EQ(alles.take(QStringLiteral("sources")).toArray().size(), 3);
    const QJsonDocument schema(alles);
    const QJsonDocument erwartet = QJsonDocument::fromJson(R"({"format": "jsonl", "entities": [
        {"entity": "000011", "name": "Kälbung", "description": "Abkalbung eines Tieres",
         "fields": [
          {"item": "800105", "length": 5, "decimals": 2, "kind": "real",
           "name": "Nummer der Kalbung", "description": "Laufende Nummer der Kälbung",
           "type": "N", "unit": null},
          {"item": "800109", "length": 5, "decimals": 1, "kind": "real", "name": null,
           "description": null, "type": "N", "unit": "kg"}]},
        {"entity": "000033", "name": null, "description": null, "fields": [
          {"item": "800199", "length": 4, "decimals": 0, "kind": "text", "name": null,
           "description": null, "type": null, "unit": null}]}]})");
    EXPECT_EQ(schema, erwartet) << Inhalt(ziel + "/_schema.json");
}

TEST(Datensatz, CallsThatDoNotFit) {
    TScratch s;
    const std::string a = s.Write("a.ads", kGut);
    const std::string anderswo = s.Path() + "/x";
    QDir().mkpath(QString::fromStdString(anderswo));
    const std::string a2 = s.Write("x/a.ads", kGut);
    const struct {
        std::vector<std::string> args;
        std::string err;
    } faelle[] = {
        {{"--ziel", "d", a}, "--ziel braucht --format jsonl oder csv"},
        {{"--format", "jsonl", "--ziel", "d", "--sqlite", "db", a}, "schließen einander aus"},
        {{"--format", "jsonl", "--ziel", "d", "-"}, "nicht die Standardeingabe"},
        {{"--format", "jsonl", "--ziel", "d", "--csv", "1", a}, "geht nicht mit --csv"},
        {{"--sqlite", "db", "-o", "x", a}, "geht nicht mit --csv, --summary oder -o"},
        {{"--sqlite", "db", "--format", "csv", a}, "--format geht nicht mit --sqlite"},
        {{"--format", "csv", a}, "--format csv braucht --csv N"},
        {{"--format", "jsonl", "--csv", "1", a}, "passt nicht dazu"},
        {{"--format", "xml", a}, "json, jsonl oder csv"},
        {{"--format", "jsonl", "--namen", a}, "--namen braucht --lexikon"},
        {{"--bekannte", "ersetzen", a}, "--bekannte braucht --sqlite"},
        {{"--sqlite", "db", "--bekannte", "nie", a}, "ueberspringen oder ersetzen"},
        {{"--sqlite", "db", "-j", "0", a}, "-j braucht eine Zahl von 1"},
        {{"--format", "jsonl", "a", "b"}, "nur eine Datei"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.err);
        const TLauf lauf = Exportiere(fall.args);
        EXPECT_EQ(lauf.exit, 2);
        EXPECT_NE(lauf.err.find(fall.err), std::string::npos) << lauf.err;
    }
    // A database made with prepared values is not written with raw ones.
    const std::string db = s.Path() + "/w.db";
    ASSERT_EQ(Exportiere({"--sqlite", db, "--aufbereitet", a}).exit, 0);
    const TLauf roh = Exportiere({"--sqlite", db, a});
    EXPECT_EQ(roh.exit, 2);
    EXPECT_NE(roh.err.find("die Datenbank hat Werte mit --aufbereitet"), std::string::npos)
        << roh.err;
}

// A run again on a source replaces all its outputs: an entity it no longer
// has, a definition it no longer repeats, an output of the name before
// sources were told apart, and the other format leave nothing behind.
TEST(Datensatz, RunAgainReplacesAllOutputsOfASource) {
    const std::string vorher =
        "DH00001100800105050\r\nVN00001112345\r\nZN\r\n"
        "DH00001100800106050\r\nVN00001154321\r\nZN\r\n"
        "DH00002200800106050\r\nVN00002254321\r\nZN\r\n";
    const std::string nachher = "DH00001100800105050\r\nVN00001112345\r\nZN\r\n";
    const struct {
        std::string erst, dann;
    } faelle[] = {{"jsonl", "jsonl"}, {"csv", "csv"}, {"csv", "jsonl"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.erst + " then " + fall.dann);
        TScratch s;
        const std::string a = s.Write("a.ads", vorher);
        const std::string ziel = s.Path() + "/ziel";
        ASSERT_EQ(Exportiere({"--format", fall.erst, "--ziel", ziel, a}).exit, 0);
        // Another source of the same folder is left alone.
        const std::string b = s.Write("b.ads", vorher);
        ASSERT_EQ(Exportiere({"--format", fall.erst, "--ziel", ziel, b}).exit, 0);
        std::ofstream(ziel + "/entity=000022/a.ads.jsonl") << "{}\n";
        s.Write("a.ads", nachher);
        const TLauf lauf = Exportiere({"--format", fall.dann, "--ziel", ziel, a});
        EXPECT_EQ(lauf.exit, 0) << lauf.err;
        std::set<std::string> erwartet = {"_schema.json",
                                          "entity=000011/" + AusgabeName(a) + "." + fall.dann};
        for (const std::string& rest : Baum(ziel))
            if (rest.find("/" + AusgabeName(b)) != std::string::npos) erwartet.insert(rest);
        EXPECT_EQ(erwartet.size(), fall.erst == "csv" ? 5u : 4u);
        EXPECT_EQ(Baum(ziel), erwartet);
    }
}

// Two files of one name in other folders: outputs apart, in one run or in
// two, and the schema says which path each name stands for.
TEST(Datensatz, SourcesOfOneNameStayApart) {
    for (const bool einLauf : {true, false}) {
        SCOPED_TRACE(einLauf);
        TScratch s;
        QDir().mkpath(QString::fromStdString(s.Path() + "/x"));
        QDir().mkpath(QString::fromStdString(s.Path() + "/y"));
        const std::string x = s.Write("x/a.ads", kGut);
        const std::string y = s.Write("y/a.ads", "DH00001100800105050\r\nVN00001199999\r\nZN\r\n");
        const std::string ziel = s.Path() + "/ziel";
        if (einLauf) {
            const TLauf lauf = Exportiere({"--format", "jsonl", "--ziel", ziel, x, y});
            EXPECT_EQ(lauf.exit, 0) << lauf.err;
        } else {
            ASSERT_EQ(Exportiere({"--format", "jsonl", "--ziel", ziel, x}).exit, 0);
            ASSERT_EQ(Exportiere({"--format", "jsonl", "--ziel", ziel, y}).exit, 0);
        }
        ASSERT_NE(AusgabeName(x), AusgabeName(y));
        EXPECT_EQ(Baum(ziel), (std::set<std::string>{
                                  "_schema.json", "entity=000011/" + AusgabeName(x) + ".jsonl",
                                  "entity=000011/" + AusgabeName(y) + ".jsonl"}));
        EXPECT_NE(Inhalt(ziel + "/entity=000011/" + AusgabeName(y) + ".jsonl").find("99999"),
                  std::string::npos);
        const QJsonObject schema =
            QJsonDocument::fromJson(QByteArray::fromStdString(Inhalt(ziel + "/_schema.json")))
                .object();
        std::set<std::string> pfade;
        for (const QJsonValue& q : schema.value(QStringLiteral("sources")).toArray())
            pfade.insert(q.toObject().value(QStringLiteral("path")).toString().toStdString());
        char voll[PATH_MAX];
        EXPECT_EQ(pfade, (std::set<std::string>{::realpath(x.c_str(), voll),
                                                ::realpath(y.c_str(), voll)}));
    }
}

// Two fields whose shown numbers are the same ("000001" for "00000001" and
// "09000001") get keys and columns apart: the full number for the second.
TEST(Datensatz, ItemNumbersThatLookAlikeStayApart) {
    TScratch s;
    const std::string a =
        s.Write("a.ads", "DH0000110000000105009000001050\r\nVN000011abcdefghij\r\nZN\r\n");
    const std::string ziel = s.Path() + "/ziel";
    const struct {
        std::vector<std::string> args;
        std::string datei, erwartet;
    } faelle[] = {
        {{"--format", "jsonl", a},
         "",
         "{\"entity\": \"000011\", \"line\": 2, \"status\": \"N\", \"values\": "
         "{\"000001\": \"abcde\", \"09000001\": \"fghij\"}}\n"},
        {{"--format", "csv", "--ziel", ziel, a},
         "/entity=000011/" + AusgabeName(a) + ".csv",
         "_quelle,line,status,000001,09000001\n" + Voll(a) + ",2,N,abcde,fghij\n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.args.front() + fall.args[1]);
        const TLauf lauf = Exportiere(fall.args);
        EXPECT_EQ(lauf.exit, 0) << lauf.err;
        EXPECT_EQ(fall.datei.empty() ? lauf.out : Inhalt(ziel + fall.datei), fall.erwartet);
    }
    // In a database: both columns, and the source known, so a second run
    // skips it.
    const std::string db = s.Path() + "/a.db";
    const TLauf lauf = Exportiere({"--sqlite", db, a});
    EXPECT_EQ(lauf.exit, 0) << lauf.err;
    TSqliteDatenbank datenbank(db, false);
    TSqliteQuelle quelle;
    char voll[PATH_MAX];
    quelle.pfad = ::realpath(a.c_str(), voll);
    TFileIdentity id;
    ASSERT_EQ(PosixFileLayer().IdentifyPath(a, id), 0);
    quelle.groesse = id.size;
    quelle.geaendertNs = id.mtimeNs;
    quelle.optionen = kOptionen;
    EXPECT_EQ(datenbank.Bekannt(quelle), TSqliteDatenbank::TBekannt::Gleich);
}

// Prepared values as a query asks for them: text without the blanks that pad
// it, a numeric key of its entity as written ("007", not 7).
TEST(Datensatz, PreparedTextUnpaddedAndKeysAsWritten) {
    TScratch s;
    std::string text = LexikonDatei();
    const std::size_t man = text.find("VN190004MAN");
    ASSERT_NE(man, std::string::npos);
    text.replace(man, 11, "VN190004KEY");
    const std::string lexikon = s.Write("lexikon.ads", text);
    const std::string a = s.Write("a.ads",
                                  "DH00001100800105030008001090510\r\nVN00001100700123\r\nZN\r\n"
                                  "DH00003100800107040\r\nVN000031Ku  \r\nZN\r\n");
    const std::string ziel = s.Path() + "/ziel";
    const struct {
        std::vector<std::string> args;
        std::string datei, erwartet;
    } faelle[] = {
        {{"--format", "jsonl", a},
         "",
         "{\"entity\": \"000011\", \"line\": 2, \"status\": \"N\", \"values\": "
         "{\"800105\": \"007\", \"800109\": 12.3}}\n"
         "{\"entity\": \"000031\", \"line\": 5, \"status\": \"N\", \"values\": "
         "{\"800107\": \"Ku\"}}\n"},
        {{"--format", "csv", "--ziel", ziel, a},
         "/entity=000011/" + AusgabeName(a) + ".csv",
         "_quelle,line,status,800105,800109\n" + Voll(a) + ",2,N,007,12.3\n"},
        {{"--format", "csv", "--ziel", ziel, a},
         "/entity=000031/" + AusgabeName(a) + ".csv",
         "_quelle,line,status,800107\n" + Voll(a) + ",5,N,Ku\n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.args.front() + fall.args[1] + fall.datei);
        std::vector<std::string> args = {"--aufbereitet", "--lexikon", lexikon};
        args.insert(args.end(), fall.args.begin(), fall.args.end());
        const TLauf lauf = Exportiere(args);
        EXPECT_EQ(lauf.exit, 0) << lauf.err;
        EXPECT_EQ(fall.datei.empty() ? lauf.out : Inhalt(ziel + fall.datei), fall.erwartet);
    }
}

}  // namespace
