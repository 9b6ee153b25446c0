/*
 * Runs the checker talvo-pruefen on small ADIS files written into scratch folders and compares
 * exit status, standard output and standard error with what is expected. Most tests go through
 * Pruefe, which can also take a replacement file layer to simulate write errors; three start the
 * real program as a process, where pipes or the limit on open files matter. The same faulty text
 * feeds the text, JSON, SARIF and ADIS reports, so one set of line and column numbers recurs in
 * all four. Text, JSON and SARIF are compared as UTF-8, the ADIS reply as Windows-1252 bytes. The
 * later tests let the header of a file choose its dictionary from a folder.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <fstream>
#include <set>
#include <sstream>

#include "LexikonDatei.h"
#include "LexikonVersionen.h"
#include "Talvo_Befund.h"
#include "Talvo_Leser.h"
#include "Talvo_Pruefen.h"
#include "Talvo_Version.h"
#include "TestFiles.h"
#include "Werkzeuge.h"

namespace {

// An ADIS reply without the lines at its start that say what it is.
std::string OhneEinleitung(const std::string& antwort) {
    const std::size_t bitte = antwort.find("CF Bitte berichtigen");
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros can't be used in a function that
    // returns a value. The failure is recorded here, and the whole reply is returned so that the
    // caller's comparison still runs and shows it.
    EXPECT_NE(bitte, std::string::npos) << antwort;
    // Cuts after the line end that follows the marker, not at the marker itself; the 2 skips CR
    // and LF. What is left starts with the first line about the checked file.
    return bitte == std::string::npos ? antwort : antwort.substr(antwort.find("\r\n", bitte) + 2);
}

// An error (S11), warnings (S31, S14), a note (S27) and an umlaut in Windows-1252.
const std::string kFehlerhaft =
    "DH0000110080010505200800106030\r\n"
    "VN000011K\xFChe XYZ\r\n"
    "CN Kommentar\r\n"
    "VN000011AB|DEXYZ\r\n"
    "VN000011ABC\r\n"
    "ZN\r\n"
    "VN000011ABCDEXYZ\r\n";
// Widths decide which findings a value line gets. In the DH line, 00800105 is the field, 05 its
// width and 2 its decimals, so a full value line has 8 + 5 = 13 characters, as "VN000011ABCDE"
// does. Changing a width here shifts the columns and lengths expected further down.
const std::string kSauber = "DH00001100800105052\r\nVN000011ABCDE\r\nZN\r\n";
// One character more than the 13 the definition allows, which gives exactly one finding, S15, a
// warning. Tests that count findings per file rely on there being just one.
const std::string kNurWarnung = "DH00001100800105052\r\nVN000011ABCDEF\r\nZN\r\n";
// Clean by LexikonDatei too, but without a header (L12, a warning).
const std::string kSauberLexikon = "DH00001100800105030\r\nVN000011123\r\nZN\r\n";

TEST(Pruefen, TextLinesAsCompilersWriteThem) {
    TScratch s;
    const std::string datei = s.Write("f.ads", kFehlerhaft);
    const TLauf lauf = Pruefe({datei});
    EXPECT_EQ(lauf.exit, 3);
    EXPECT_EQ(lauf.err, "");
    EXPECT_EQ(lauf.out,
              datei +
                  ":3: Hinweis[S27]: 1 Kommentarzeile (Zeile 3): der Betrachter zeigt sie "
                  "nicht; nichts zu tun\n" +
                  datei +
                  ":4:9: Warnung[S31]: Im Wert von Feld '800105' steht ein Zeichen für "
                  "\"unbekannt\": der Wert ist womöglich unvollständig; beim Absender nachfragen "
                  "('|' mitten im Wert 'AB|DE')\n" +
                  datei +
                  ":5:12: Warnung[S14]: Am Zeilenende fehlen 5 Zeichen: die Zeile wird gelesen, "
                  "als stünden dort Leerzeichen; meist hat der Absender Leerzeichen am Ende "
                  "weggelassen, nichts zu tun (Wertzeile mit 11 statt 16 Zeichen)\n" +
                  datei +
                  ":7: Fehler[S11]: Werte ohne zugehörige Beschreibung: der Betrachter zeigt sie "
                  "nicht; beim Absender nachfragen, wozu sie gehören (Wertzeile nach dem Blockende "
                  "\"Z\" in Zeile 6)\n" +
                  datei +
                  ": 1 Fehler, 2 Warnungen, 1 Hinweis (7 Zeilen, 1 Entität, Windows-1252)\n");
}

TEST(Pruefen, JsonOneObjectPerFile) {
    TScratch s;
    const std::string datei = s.Write("f.ads", kFehlerhaft);
    const std::string fehlt = s.Path() + "/fehlt.ads";
    const TLauf lauf = Pruefe({"--format", "json", datei, fehlt});
    // The first file alone would give 3 for its error, but a file that can't be read outranks
    // findings, so the run ends with 1.
    EXPECT_EQ(lauf.exit, 1);
    const QJsonArray alle = Json(lauf.out).array();
    // The missing file still gets its object, in the order of the command line. A consumer can
    // thus match objects to arguments by position.
    ASSERT_EQ(alle.size(), 2);
    const QJsonObject f = alle[0].toObject();
    EXPECT_EQ(f["file"], QString::fromStdString(datei));
    EXPECT_EQ(f["complete"], true);
    EXPECT_TRUE(f["error"].isNull());
    EXPECT_EQ(f["totals"].toObject(), Json(R"({"error": 1, "warning": 2, "note": 1})").object());
    EXPECT_EQ(f["rules"].toObject(), Json(R"({"S11": 1, "S14": 1, "S27": 1, "S31": 1})").object());
    const QJsonArray befunde = f["findings"].toArray();
    ASSERT_EQ(befunde.size(), 4);
    // Values that don't apply are present as null instead of being left out. The comparison is of
    // whole objects, so a key added to or dropped from the findings fails here.
    EXPECT_EQ(befunde[0].toObject(), Json(R"({"rule": "S27", "level": "note", "line": 3,
        "column": null, "entity": null, "item": null, "value": null,
        "message": "1 Kommentarzeile (Zeile 3): der Betrachter zeigt sie nicht; nichts zu tun"})")
                                         .object());
    // The finding for the short line names entity, field and the value as far as it is there,
    // "ABC". The empty message is a placeholder that the next statement overwrites before the
    // comparison.
    QJsonObject s14 = Json(R"({"rule": "S14", "level": "warning", "line": 5,
        "column": 12, "entity": "000011", "item": "800105", "value": "ABC", "message": ""})")
                          .object();
    s14["message"] = QString::fromUtf8(
        "Am Zeilenende fehlen 5 Zeichen: die Zeile wird gelesen, als stünden dort Leerzeichen; "
        "meist hat der Absender Leerzeichen am Ende weggelassen, nichts zu tun (Wertzeile mit 11 "
        "statt 16 Zeichen)");
    EXPECT_EQ(befunde[2].toObject(), s14);
    const QJsonObject nichtDa = alle[1].toObject();
    EXPECT_EQ(nichtDa["error"], "Datei nicht gefunden");
    EXPECT_EQ(nichtDa["complete"], false);
    EXPECT_TRUE(nichtDa["findings"].toArray().isEmpty());
    // The error appears twice on purpose: in the JSON for programs, and on standard error with the
    // program's name in front. Standard output stays parseable JSON even when a file fails.
    EXPECT_EQ(lauf.err, "talvo-pruefen: " + fehlt + ": Datei nicht gefunden\n");
}

// Both files share one run, and their results follow each other in one array. The space in the
// first file name is there to test the escaping of URIs.
TEST(Pruefen, SarifHasWhatCiSystemsRead) {
    TScratch s;
    const std::string datei = s.Write("mit leer.ads", kFehlerhaft);
    const std::string zweite = s.Write("w.ads", kNurWarnung);
    const TLauf lauf = Pruefe({"--format", "sarif", datei, zweite});
    EXPECT_EQ(lauf.exit, 3);
    const QJsonObject sarif = Json(lauf.out).object();
    EXPECT_EQ(sarif["version"], "2.1.0");
    const QJsonArray runs = sarif["runs"].toArray();
    ASSERT_EQ(runs.size(), 1);
    const QJsonObject run = runs[0].toObject();
    const QJsonObject driver = run["tool"].toObject()["driver"].toObject();
    EXPECT_EQ(driver["name"], "talvo-pruefen");
    const QJsonArray regeln = driver["rules"].toArray();
    ASSERT_EQ(static_cast<std::size_t>(regeln.size()), kRegelAnzahl);
    // The rule table is indexed from zero, so S14 stands at 13. Results refer to it by this
    // position as well as by name, and a rule inserted before S14 would move both this index and
    // the ruleIndex checked below.
    EXPECT_EQ(regeln[13].toObject()["id"], "S14");
    EXPECT_EQ(regeln[13].toObject()["defaultConfiguration"].toObject()["level"], "warning");
    const QJsonArray ergebnisse = run["results"].toArray();
    // Four findings from the faulty file and one, S15, from the second.
    ASSERT_EQ(ergebnisse.size(), 5);
    std::set<QString> uris;
    for (const QJsonValue& e : ergebnisse) {
        const QJsonObject r = e.toObject();
        EXPECT_TRUE(r["ruleId"].isString());
        EXPECT_TRUE(QStringList({"error", "warning", "note"}).contains(r["level"].toString()));
        EXPECT_FALSE(r["message"].toObject()["text"].toString().isEmpty());
        const QJsonObject ort =
            r["locations"].toArray()[0].toObject()["physicalLocation"].toObject();
        uris.insert(ort["artifactLocation"].toObject()["uri"].toString());
        // SARIF counts lines from 1, so a result without a real line number would show up here as
        // 0, which toInt also gives for a missing value.
        EXPECT_GE(ort["region"].toObject()["startLine"].toInt(), 1);
    }
    // The set folds the five results into two locations. Only the space becomes %20; the slashes
    // of the path must stay as they are. The comparison takes the scratch path literally, so that
    // path must hold no character that needs escaping.
    EXPECT_EQ(uris, (std::set<QString>{QString::fromStdString(s.Path()) + "/mit%20leer.ads",
                                       QString::fromStdString(zweite)}));
    const QJsonObject s14 = ergebnisse[2].toObject();
    EXPECT_EQ(s14["ruleId"], "S14");
    EXPECT_EQ(s14["ruleIndex"], 13);
    const QJsonObject region = s14["locations"]
                                   .toArray()[0]
                                   .toObject()["physicalLocation"]
                                   .toObject()["region"]
                                   .toObject();
    EXPECT_EQ(region["startLine"], 5);
    EXPECT_EQ(region["startColumn"], 12);
}

// The reply marks each faulty line for the sender's software and reads as
// an ADIS file itself.
TEST(Pruefen, AdisReplyReadsBackWithTheReader) {
    // A second value line after the block end is added, so two lines share the finding S11. Both
    // must come back under the one DH line, ahead of the reply's own ZN. The clean line and the
    // comment of the input don't come back.
    TScratch s;
    const std::string datei = s.Write("f.ads", kFehlerhaft + "VN000011ABCDEFGH\r\n");
    const TLauf lauf = Pruefe({"--format", "adis", datei});
    EXPECT_EQ(lauf.exit, 3);
    // The line after "Z" goes into the block of the definition it was meant for.
    EXPECT_EQ(OhneEinleitung(lauf.out),
              "DH0000110080010505200800106030\r\n"
              "VF000011AB|DEXYZ\r\n"
              "CF      ^^^^^ S31 Im Wert von Feld '800105' steht ein Zeichen f\xFCr "
              "\"unbekannt\": der Wert ist wom\xF6glich unvollst\xE4ndig; beim Absender "
              "nachfragen ('|' mitten im Wert 'AB|DE')\r\n"
              "VF000011ABC\r\n"
              "CF         ^^^^^ S14 Am Zeilenende fehlen 5 Zeichen: die Zeile wird gelesen, als "
              "st\xFCnden dort Leerzeichen; meist hat der Absender Leerzeichen am Ende "
              "weggelassen, nichts zu tun (Wertzeile mit 11 statt 16 Zeichen)\r\n"
              "VF000011ABCDEXYZ\r\n"
              "CF S11 Werte ohne zugeh\xF6rige Beschreibung: der Betrachter zeigt sie nicht; beim "
              "Absender nachfragen, wozu sie geh\xF6ren (Wertzeile nach dem Blockende \"Z\" in "
              "Zeile 6)\r\n"
              "VF000011ABCDEFGH\r\n"
              "CF S11 Werte ohne zugeh\xF6rige Beschreibung: der Betrachter zeigt sie nicht; beim "
              "Absender nachfragen, wozu sie geh\xF6ren (Wertzeile nach dem Blockende \"Z\" in "
              "Zeile 6)\r\n"
              "ZN\r\n");
    // Records what the reader reports as one string, so that the order of entity, fields and value
    // lines is checked along with their content. The whole reply is read, introduction included,
    // and neither that nor the CF lines may turn up in the log.
    struct TZiel final : TLeserZiel {
        void Entitaet(std::string_view n) override { log += "E" + std::string(n) + ' '; }
        void Feld(const TAnzeigeObj& f) override { log += FeldTitel(f) + ' '; }
        void Wertzeile(std::string_view z, std::uint64_t, std::uint64_t) override {
            log += std::string(z) + ' ';
        }
        std::string log;
    } ziel;
    LiesAdis(s.Write("antwort.ads", lauf.out), ziel, PosixFileLayer());
    EXPECT_EQ(ziel.log,
              "E000011 800105,5,2 800106,3,0 VF000011AB|DEXYZ VF000011ABC VF000011ABCDEXYZ "
              "VF000011ABCDEFGH ");
}

// A line longer than the pieces the reply reads back in is copied whole; far
// into it the message names the column instead of marking it.
TEST(Pruefen, AdisReplyCopiesALongLineWhole) {
    TScratch s;
    std::string lang = "VN000011ABCDE" + std::string(200000, 'x');
    // Overwrites one x, so the length stays 13 + 200000 = 200013. Index 150000 is column 150001 in
    // the message, as columns count from 1. The line is built as std::string throughout, since a C
    // string would end at this byte.
    lang[150000] = '\0';
    const std::string datei = s.Write("l.ads", "DH00001100800105052\r\n" + lang + "\r\nZN\r\n");
    const TLauf lauf = Pruefe({"--format", "adis", datei});
    EXPECT_EQ(lauf.exit, 0);
    std::string kopie = lang;
    // The one change the reply makes to the line: VN becomes VF. The NUL byte must survive in the
    // copy.
    kopie[1] = 'F';
    // Two findings on one line give two CF lines. S15 is marked with carets from column 14, the
    // first character past the defined width of 13.
    EXPECT_EQ(OhneEinleitung(lauf.out),
              "DH00001100800105052\r\n" + kopie +
                  "\r\n"
                  "CF           ^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^"
                  "^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^"
                  "^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^ S15 "
                  "Die Zeile ist l\xE4nger als festgelegt: den Rest ab Zeichen 14 zeigt der "
                  "Betrachter nicht; beim Absender nachfragen, was dort steht (Wertzeile mit "
                  "200013 statt 13 Zeichen)\r\n"
                  "CF Spalte 150001: S22 In der Zeile steht ein unsichtbares Nullzeichen, meist "
                  "ein Fehler beim Schreiben der Datei; beim Absender nachfragen (NUL-Byte, "
                  "1-mal in dieser Zeile)\r\n"
                  "ZN\r\n");
}

// 0 means no errors, and warnings allowed unless --streng is given; 3 means findings that count; 2
// a wrong call; 1 a file or folder that can't be read. With several files the worst outcome
// decides: a faulty file beside a clean one gives 3, a missing one beside a faulty one gives 1.
TEST(Pruefen, ExitStatuses) {
    TScratch s;
    const std::string sauber = s.Write("s.ads", kSauber);
    const std::string warnung = s.Write("w.ads", kNurWarnung);
    const std::string fehler = s.Write("f.ads", kFehlerhaft);
    const std::string fehlt = s.Path() + "/fehlt.ads";
    const std::string lexikon = s.Write("lexikon.ads", LexikonDatei());
    const std::string sauberLexikon = s.Write("l.ads", kSauberLexikon);
    const struct {
        std::vector<std::string> args;
        int exit;
        std::string err;  // part of standard error
    } faelle[] = {
        {{sauber}, 0, ""},
        {{warnung}, 0, ""},
        {{"--streng", warnung}, 3, ""},
        {{fehler}, 3, ""},
        {{"--lexikon", lexikon, sauberLexikon}, 0, ""},
        {{"--streng", "--lexikon", lexikon, sauberLexikon}, 3, ""},
        {{"--lexikon", lexikon, sauber}, 3, ""},  // L08: 'ABCDE' is no number
        {{"--lexika", s.Path(), sauber}, 0, ""},  // no dictionary in it names a version
        {{"--lexika", sauber, sauber}, 2, "ist kein Ordner"},
        {{"--lexika", s.Path() + "/fehlt", sauber}, 1, "/fehlt: Datei nicht gefunden\n"},
        {{"--lexika", "", sauber}, 2, "--lexika braucht den Ordner"},
        {{"-o", lexikon, "--lexika", s.Path(), sauber}, 2, "nicht in ein Datenlexikon"},
        {{fehlt}, 1, "talvo-pruefen: " + fehlt + ": Datei nicht gefunden\n"},
        {{s.Path()}, 1, s.Path() + ": Keine gewöhnliche Datei\n"},
        {{sauber, fehler}, 3, ""},
        {{fehler, fehlt, sauber}, 1, "Datei nicht gefunden"},
        {{"--streng", sauber, warnung}, 3, ""},
        {{}, 2, "keine Datei"},
        {{"--gibtsnicht", sauber}, 2, "unbekannte Option"},
        {{"--format", "xml", sauber}, 2, "text, json, sarif oder adis"},
        {{"--zeichensatz", "cp437", sauber}, 2, "--zeichensatz braucht auto, windows-1252"},
        {{sauber, "--zeichensatz"}, 2, "--zeichensatz braucht auto"},
        {{"--max", "viele", sauber}, 2, "--max braucht eine Zahl"},
        {{"--format", "adis", sauber, fehler}, 2, "genau eine Datei"},
        {{"-", "-"}, 2, "nur einmal"},
        {{"-o", sauber, fehler, sauber}, 2, "geprüfte Datei"},
        {{"--lexikon", sauber, sauber}, 2, "ist kein Datenlexikon"},
        {{"--lexikon", fehlt, sauber}, 1, "talvo-pruefen: " + fehlt + ": Datei nicht gefunden\n"},
    };
    for (const auto& f : faelle) {
        // An empty argument list is one of the cases, and front() and back() on an empty vector
        // are undefined, hence the test first.
        SCOPED_TRACE(f.args.empty() ? "" : f.args.front() + " " + f.args.back());
        const TLauf lauf = Pruefe(f.args);
        EXPECT_EQ(lauf.exit, f.exit);
        EXPECT_NE(lauf.err.find(f.err), std::string::npos) << lauf.err;
        // Searching for an empty string always succeeds, so the check above says nothing for cases
        // that expect silence. They need this comparison of their own.
        if (f.err.empty()) {
            EXPECT_EQ(lauf.err, "");
        }
    }
    // One case names this file both as output and as input. The call must be refused before the
    // output is opened, or the input would be overwritten by its own report.
    EXPECT_EQ(Inhalt(sauber), kSauber);  // -o never reached an input
}

// A Windows-1250 file, CR LF: 0x83 is no character there (but "ƒ" in
// Windows-1252), 0x8D, 0x8F and 0x9D are "Ť", "Ź" and "ť" (none in
// Windows-1252). S23 judges by the set chosen, and the report names it.
TEST(Pruefen, UndefinedBytesByTheSetChosen) {
    TScratch s;
    const std::string datei =
        s.Write("w.ads",
                "DH00001100800105050\r\nVN000011B\xf5r\x83X\r\nVN000011\x8d\x8f\x9d"
                "AB\r\nZN\r\n");
    const struct {
        const char* zeichensatz;
        std::string s23;  // empty: none
        std::string satz;
    } faelle[] = {
        {nullptr, ":3:9: Warnung[S23]: Byte 0x8D ist in Windows-1252 nicht belegt (3 solche Bytes",
         "Windows-1252"},
        {"cp1252", ":3:9: Warnung[S23]: Byte 0x8D ist in Windows-1252 nicht belegt",
         "Windows-1252"},
        {"windows-1250",
         ":2:12: Warnung[S23]: Byte 0x83 ist in Windows-1250 nicht belegt (1 solches Byte",
         "Windows-1250"},
        {"ISO-8859-2", "", "ISO-8859-2"},
        {"utf-8", "", "UTF-8"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeichensatz ? f.zeichensatz : "auto");
        std::vector<std::string> args{datei};
        if (f.zeichensatz) args = {"--zeichensatz", f.zeichensatz, datei};
        const TLauf lauf = Pruefe(args);
        EXPECT_EQ(lauf.err, "");
        if (f.s23.empty()) {
            EXPECT_EQ(lauf.out.find("S23"), std::string::npos) << lauf.out;
            EXPECT_EQ(lauf.exit, 0);
        } else {
            EXPECT_NE(lauf.out.find(datei + f.s23), std::string::npos) << lauf.out;
            // Searches again from one past the first hit: the rule may be reported once, with the
            // number of bytes in its message, and not once for each byte. If there is no hit at
            // all, this check passes, so the one above is needed too.
            EXPECT_EQ(lauf.out.find("S23", lauf.out.find("S23") + 1), std::string::npos)
                << lauf.out;
        }
        EXPECT_NE(lauf.out.find("(4 Zeilen, 1 Entität, " + f.satz + ")"), std::string::npos)
            << lauf.out;
    }
}

// A cap keeps the report short and says so; the totals stay true.
TEST(Pruefen, MaxListsPartAndSaysSo) {
    TScratch s;
    std::string bytes = "DH00001100800105052\r\n";
    // Each line has 10 of 13 characters, so each gives one S14, and the 50 are all of the same
    // rule.
    for (int i = 0; i < 50; ++i) bytes += "VN000011AB\r\n";
    const std::string datei = s.Write("v.ads", bytes + "ZN\r\n");
    const TLauf text = Pruefe({"--max", "2", datei});
    EXPECT_EQ(text.exit, 0);
    EXPECT_NE(text.out.find(datei + ": 0 Fehler, 50 Warnungen,"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(datei + ": S14: nur die ersten 2 von 50 Befunden aufgeführt\n"),
              std::string::npos)
        << text.out;
    const QJsonObject json =
        Json(Pruefe({"--max", "2", "--format", "json", datei}).out).array()[0].toObject();
    // "complete" is false here though the file was read to its end: the list of findings was cut.
    // The totals still say 50.
    EXPECT_EQ(json["complete"], false);
    EXPECT_EQ(json["totals"].toObject()["warning"], 50);
    EXPECT_EQ(json["findings"].toArray().size(), 2);
    // A limit of 0 is allowed and lists nothing. SARIF then has no result to show that something
    // was found, so the notification must carry the numbers.
    const QJsonObject sarif = Json(Pruefe({"--max", "0", "--format", "sarif", datei}).out).object();
    const QJsonObject run = sarif["runs"].toArray()[0].toObject();
    EXPECT_TRUE(run["results"].toArray().isEmpty());
    EXPECT_NE(run["invocations"]
                  .toArray()[0]
                  .toObject()["toolExecutionNotifications"]
                  .toArray()[0]
                  .toObject()["message"]
                  .toObject()["text"]
                  .toString()
                  .indexOf("0 von 50"),
              -1);
}

TEST(Pruefen, OutputFileAndWriteErrors) {
    TScratch s;
    const std::string datei = s.Write("f.ads", kFehlerhaft);
    const std::string ziel = s.Path() + "/bericht.json";
    const TLauf lauf = Pruefe({"--format", "json", "-o", ziel, datei});
    EXPECT_EQ(lauf.exit, 3);
    EXPECT_EQ(lauf.out, "");
    // The report in the file must be the same, byte for byte, as the one on standard output.
    EXPECT_EQ(Inhalt(ziel), Pruefe({"--format", "json", datei}).out);
    TFaultyFiles voll(SIZE_MAX);
    // Makes writing fail after a few bytes, in the middle of the report. The target already holds
    // the JSON report from above, which the failed run must leave alone.
    voll.writeFailAfter_ = 10;
    const TLauf kaputt = Pruefe({"-o", ziel, datei}, voll);
    EXPECT_EQ(kaputt.exit, 1);
    EXPECT_NE(kaputt.err.find("Kapazität der Diskette/Festplatte erschöpft"), std::string::npos)
        << kaputt.err;
    // The failed run was to write text, so a partly or wholly replaced file could not equal this
    // JSON.
    EXPECT_EQ(Inhalt(ziel), Pruefe({"--format", "json", datei}).out);  // as it was
}

// A full disk ends the check at the first file whose part of the report
// cannot be written: the files after it are not read.
TEST(Pruefen, WriteErrorStopsTheCheck) {
    TScratch s;
    // Each line is 8 + 99 + 2 = 109 bytes and fits the defined width of 99. The loop adds lines
    // until the file has at least 256 KiB, so that reading one file too many shows clearly in the
    // count of bytes read.
    std::string gross = "DH00001100800105990\r\n";
    while (gross.size() < (256 << 10)) gross += "VN000011" + std::string(99, 'x') + "\r\n";
    std::vector<std::string> args = {"-o", s.Path() + "/bericht.txt"};
    for (int i = 0; i < 20; ++i) args.push_back(s.Write(std::to_string(i) + ".ads", gross));
    for (const char* format : {"text", "json", "sarif"}) {
        SCOPED_TRACE(format);
        // Made anew for each format, so that the bytes read are counted from zero.
        TVolleFiles voll(0);
        std::vector<std::string> aufruf = {"--format", format};
        aufruf.insert(aufruf.end(), args.begin(), args.end());
        const TLauf lauf = Pruefe(aufruf, voll);
        EXPECT_EQ(lauf.exit, 1);
        EXPECT_NE(lauf.err.find("Kapazität der Diskette/Festplatte erschöpft"), std::string::npos)
            << lauf.err;
        // Twenty files are given and at most two files' worth of bytes may be read. The bound is
        // not a single file's size, so a file may be read more than once or a second one begun,
        // but going on through the list exceeds it.
        EXPECT_LE(voll.gelesen_, 2 * gross.size());
    }
}

// Each file is closed once its part of the report is written: more files
// than the process may have open are checked, in every format, with the
// same report as each alone gives.
TEST(Pruefen, MoreFilesThanOpenDescriptors) {
    TScratch s;
    // Must stay well above the limit of 32 set below, or the test would pass even if files were
    // kept open.
    constexpr int kDateien = 100;
    QStringList dateien;
    for (int i = 0; i < kDateien; ++i)
        dateien << QString::fromStdString(s.Write(std::to_string(i) + ".ads", kNurWarnung));
    for (const char* format : {"text", "json", "sarif"}) {
        SCOPED_TRACE(format);
        QProcess p;
        // The shell lowers the limit for the program it becomes.
        p.start("/bin/sh", QStringList{"-c", "ulimit -n 32 && exec \"$0\" \"$@\"", TALVO_PRUEFEN,
                                       "--format", format} +
                               dateien);
        ASSERT_TRUE(p.waitForFinished(60000));
        const std::string err = p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(err.empty()) << err.substr(0, 300);
        const std::string out = p.readAllStandardOutput().toStdString();
        const std::string format_ = format;
        if (format_ == "text") {
            std::string erwartet;
            // The expected text is put together from single runs in the test process, which the
            // lowered limit doesn't touch.
            for (const QString& d : dateien) erwartet += Pruefe({d.toStdString()}).out;
            // Compares inside EXPECT_TRUE so that a mismatch prints two sizes instead of two
            // reports over 100 files.
            EXPECT_TRUE(out == erwartet) << out.size() << " bytes, " << erwartet.size() << " alone";
        } else if (format_ == "json") {
            EXPECT_EQ(Json(out).array().size(), kDateien);
        } else {
            const QJsonObject run = Json(out).object()["runs"].toArray()[0].toObject();
            // Works as a count of files because each holds kNurWarnung and gives exactly one
            // result.
            EXPECT_EQ(run["results"].toArray().size(), kDateien);
        }
    }
}

// The rule table of the manual page names every rule with its level, each as
// an entry of its own.
TEST(Pruefen, EveryRuleIsDocumented) {
    // Reads the page from the source tree. TALVO_QUELLEN must be a string literal, since it is
    // joined to the path at compile time.
    const std::string seite = Inhalt(TALVO_QUELLEN "/dist/talvo-pruefen.1.in");
    for (std::size_t i = 0; i < kRegelAnzahl; ++i) {
        // Relies on the values of TRegel running from 0 without gaps up to kRegelAnzahl - 1. The
        // search text spans three lines' breaks, so identifier and level must stand alone on the
        // line after .TP; a mention in running text doesn't count.
        const TRegelInfo& info = RegelInfo(static_cast<TRegel>(i));
        const std::string stufe = StufenName(info.Stufe);
        EXPECT_NE(seite.find(".TP\n.B " + std::string(info.Id) + ' ' + stufe + '\n'),
                  std::string::npos)
            << info.Id;
    }
}

// Each file checked with the dictionary its header names, from a folder; the
// given dictionary where none there matches; every format says which served.
class PruefenLexika : public ::testing::Test {
  protected:
    // Runs before each test of the fixture, as GoogleTest builds a new fixture object for every
    // test. The folder holds just the two dictionaries with versions; the fixed one and the
    // checked files lie outside it, so the search by version can't find them.
    void SetUp() override {
        ordner_ = ordner.Path();
        eins_ = ordner.Write("v1.ads", LexikonEins());
        zwei_ = ordner.Write("v2.ads", LexikonZwei());
        fest_ = s.Write("fest.ads", LexikonDatei());
        nachEins_ = s.Write("a1.ads", Kopf("1.0") + kSauberLexikon);  // clean by 1.0
        nachZwei_ = s.Write("a2.ads", Kopf("2.0") + kSauberLexikon);  // L04 by 2.0
        ohne_ = s.Write("a0.ads", kSauberLexikon);                    // no header: L12
        andere_ = s.Write("a9.ads", Kopf("9.9") + kSauberLexikon);    // none has 9.9: L13
    }

    TScratch s, ordner;
    std::string ordner_, eins_, zwei_, fest_, nachEins_, nachZwei_, ohne_, andere_;
};

TEST_F(PruefenLexika, TextNamesTheDictionaryOfEachFile) {
    const TLauf lauf =
        Pruefe({"--lexika", ordner_, "--lexikon", fest_, nachEins_, nachZwei_, ohne_, andere_});
    // The L rules hit here are warnings, so the status stays 0 without --streng.
    EXPECT_EQ(lauf.exit, 0);
    EXPECT_EQ(lauf.err, "");
    const std::string erwartet[] = {
        nachEins_ + ": Datenlexikon " + eins_ +
            " (Version 1.0), gewählt nach dem Kopf der Datei\n" + nachEins_ + ": 0 Fehler,",
        nachZwei_ +
            ":4:17: Warnung[L04]: Ein Feld ist anders lang als üblich; Absender dürfen "
            "abweichen, meist nichts zu tun (Feld 800105 mit Länge 3: das Datenlexikon erwartet "
            "5)\n" +
            nachZwei_ + ": Datenlexikon " + zwei_ + " (Version 2.0), gewählt nach dem Kopf",
        ohne_ + ": Warnung[L12]: Die Kopfentität 990001 fehlt",
        ohne_ + ": der Kopf der Datei nennt keine Version ihres Datenlexikons; geprüft mit " +
            fest_ + " (ohne Version)\n",
        andere_ +
            ":2:9: Warnung[L13]: Die Datei nennt das Datenlexikon in Version '9.9', das "
            "geladene nennt keine Version\n",
        andere_ + ": kein Datenlexikon in " + ordner_ + " hat die Version '9.9'; geprüft mit " +
            fest_ + " (ohne Version)\n",
    };
    for (const std::string& teil : erwartet)
        EXPECT_NE(lauf.out.find(teil), std::string::npos) << teil << "\n---\n" << lauf.out;

    // Without a fallback a file that matches none is checked without L rules.
    const TLauf ohneFest = Pruefe({"--lexika", ordner_, ohne_});
    EXPECT_NE(ohneFest.out.find(ohne_ + ": der Kopf der Datei nennt keine Version ihres "
                                        "Datenlexikons; ohne Datenlexikon geprüft\n"),
              std::string::npos)
        << ohneFest.out;
    // The file has no header, which gave L12 above. With no dictionary loaded, the rule must stay
    // silent.
    EXPECT_EQ(ohneFest.out.find("L12"), std::string::npos);
}

TEST_F(PruefenLexika, JsonSarifAndAdisNameItToo) {
    const TLauf json = Pruefe(
        {"--format", "json", "--lexika", ordner_, "--lexikon", fest_, nachEins_, andere_, ohne_});
    const QJsonArray alle = Json(json.out).array();
    ASSERT_EQ(alle.size(), 3);
    // The last three arguments are pieces of JSON, not plain text: null and true go in bare, while
    // a version brings its own quotes. The path is inserted unescaped and must hold no quote or
    // backslash.
    auto lexikon = [](const std::string& pfad, const char* version, const char* passt,
                      const char* dateiVersion) {
        return Json("{\"path\": \"" + pfad + "\", \"version\": " + version +
                    ", \"matched\": " + passt + ", \"fileVersion\": " + dateiVersion + "}")
            .object();
    };
    // "matched" has three states: true when the header chose the dictionary, false when a folder
    // was given but nothing in it fitted, and null when there was no folder to choose from.
    // "version" is the dictionary's own, "fileVersion" the one the checked file names, and either
    // can be null alone.
    EXPECT_EQ(alle[0].toObject()["dictionary"].toObject(),
              lexikon(eins_, "\"1.0\"", "true", "\"1.0\""));
    EXPECT_EQ(alle[1].toObject()["dictionary"].toObject(),
              lexikon(fest_, "null", "false", "\"9.9\""));
    EXPECT_EQ(alle[2].toObject()["dictionary"].toObject(), lexikon(fest_, "null", "false", "null"));
    const QJsonObject nurFest =
        Json(Pruefe({"--format", "json", "--lexikon", fest_, ohne_}).out).array()[0].toObject();
    EXPECT_EQ(nurFest["dictionary"].toObject(), lexikon(fest_, "null", "null", "null"));
    // No dictionary option at all makes "dictionary" itself null. A folder without a match and
    // without --lexikon differs: the object is there and its "path" is null.
    const QJsonObject keins = Json(Pruefe({"--format", "json", ohne_}).out).array()[0].toObject();
    EXPECT_TRUE(keins["dictionary"].isNull());
    const QJsonObject keinPfad =
        Json(Pruefe({"--format", "json", "--lexika", ordner_, andere_}).out).array()[0].toObject();
    EXPECT_TRUE(keinPfad["dictionary"].toObject()["path"].isNull());

    const QJsonObject run =
        Json(Pruefe({"--format", "sarif", "--lexika", ordner_, nachZwei_, ohne_}).out)
            .object()["runs"]
            .toArray()[0]
            .toObject();
    // SARIF has one run for all files, so the dictionaries are listed once at the run, each with
    // its file.
    const QJsonArray lexika = run["properties"].toObject()["dictionaries"].toArray();
    ASSERT_EQ(lexika.size(), 2);
    EXPECT_EQ(lexika[0].toObject()["file"], QString::fromStdString(nachZwei_));
    EXPECT_EQ(lexika[0].toObject()["dictionary"].toObject(),
              lexikon(zwei_, "\"2.0\"", "true", "\"2.0\""));
    EXPECT_EQ(lexika[1].toObject()["dictionary"].toObject()["matched"], false);
    // The L rules follow the S rules in the same table, so a new S rule moves this index.
    EXPECT_EQ(run["tool"].toObject()["driver"].toObject()["rules"].toArray()[31].toObject()["id"],
              "L01");

    const TLauf adis = Pruefe({"--format", "adis", "--lexika", ordner_, nachZwei_});
    // The dictionary is named in a CF line of its own before the first definition. Only the DH
    // line at fault comes back, with carets under columns 17 and 18, the two digits of the width.
    // The literal is split after 0xFC because the b that follows would be taken as part of the hex
    // escape.
    EXPECT_EQ(OhneEinleitung(adis.out),
              "CF Datenlexikon " + zwei_ +
                  " (Version 2.0), gew\xE4hlt nach dem Kopf der "
                  "Datei\r\n"
                  "DH00001100800105030\r\n"
                  "CF              ^^ L04 Ein Feld ist anders lang als \xFC"
                  "blich; Absender d\xFCrfen abweichen, meist nichts zu tun (Feld 800105 mit "
                  "L\xE4nge 3: das Datenlexikon erwartet 5)\r\n"
                  "ZN\r\n");
}

// Standard input is read twice: for its header, then for the check.
TEST_F(PruefenLexika, StandardInputChoosesByItsHeader) {
    QProcess p;
    const TLauf lauf = Starte(p, TALVO_PRUEFEN, {"--lexika", QString::fromStdString(ordner_), "-"},
                              Kopf("2.0") + kSauberLexikon);
    EXPECT_EQ(lauf.exit, 0);
    const std::string& out = lauf.out;
    EXPECT_NE(out.find("Standardeingabe:4:17: Warnung[L04]"), std::string::npos) << out;
    EXPECT_NE(out.find("Standardeingabe: Datenlexikon " + zwei_ + " (Version 2.0)"),
              std::string::npos)
        << out;
}

TEST(Pruefen, HelpAndVersion) {
    const TLauf hilfe = Pruefe({"--help"});
    EXPECT_EQ(hilfe.exit, 0);
    // The space after the option keeps a longer name from matching a shorter one, and the two in
    // front ask for an entry of the option list, not a mention in a sentence.
    for (const char* option :
         {"--format", "--max", "--streng", "--lexikon", "--lexika", "--lf", "-o"})
        EXPECT_NE(hilfe.out.find(std::string("  ") + option + ' '), std::string::npos) << option;
    EXPECT_EQ(Pruefe({"--version"}).out, std::string("talvo-pruefen ") + kTalvoVersion + "\n");
}

// Standard input, as a pipeline gives it, and the exit status of the process.
TEST(Pruefen, StandardInputInAPipeline) {
    QProcess p;
    // The input ends in a 14-character line where 13 are defined, a mere warning. The status 3
    // comes from --streng alone, while the report still calls the finding a warning.
    // "Standardeingabe" takes the place of the path.
    const TLauf lauf = Starte(p, TALVO_PRUEFEN, {"--streng", "-"}, kNurWarnung);
    EXPECT_EQ(lauf.exit, 3);
    EXPECT_EQ(lauf.out,
              "Standardeingabe:2:14: Warnung[S15]: Die Zeile ist länger als festgelegt: den Rest "
              "ab Zeichen 14 zeigt der Betrachter nicht; beim Absender nachfragen, was dort steht "
              "(Wertzeile mit 14 statt 13 Zeichen)\n"
              "Standardeingabe: 0 Fehler, 1 Warnung, 0 Hinweise (3 Zeilen, 1 Entität, "
              "Windows-1252)\n");
    EXPECT_EQ(lauf.err, "");
}

}  // namespace
