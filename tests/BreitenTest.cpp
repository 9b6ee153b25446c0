// Widths as the writer counted them: UTF-8 files whose writer padded text
// fields by characters (as Python's str.ljust) beside those padded by bytes
// (as PHP's str_pad), through the cell rule, the viewer's cells, the export,
// the check and its reports, and the data dictionary.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "AdisBlock.h"
#include "LexikonDatei.h"
#include "Talvo_Befund.h"
#include "Talvo_Export.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Mitschrift.h"
#include "Talvo_Modell.h"
#include "Talvo_Pruefen.h"
#include "Talvo_Pruefung.h"
#include "Talvo_Schreiber.h"
#include "Talvo_Sicht.h"
#include "Talvo_Suche.h"
#include "Talvo_Zelle.h"
#include "TestFiles.h"
#include "Werkzeuge.h"

namespace {

// Characters, not bytes: "Café" gives 4 where size() gives 5. That difference is what every
// expected column and width below rests on.
std::size_t Zeichen(const std::string& utf8) { return Utf8Zeichen(utf8); }

using TWerte = std::vector<std::vector<std::string>>;

// A block as a writer pads it: by characters (str.ljust) or by bytes
// (str_pad); CR LF.
std::string Geschrieben(const std::string& entitaet, const TSpalten& spalten, const TWerte& zeilen,
                        bool nachZeichen) {
    // The definition line: after "DH" and the entity, each column adds 11 characters, namely "00",
    // the six-digit item, the width in two digits and a closing "0". Item 800001 with width 4
    // becomes 00800001040. Only one leading zero is added, so widths must lie between 1 and 99.
    std::string text = "DH" + entitaet;
    for (const auto& [item, breite] : spalten)
        text += "00" + item + (breite < 10 ? "0" : "") + std::to_string(breite) + "0";
    text += "\r\n";
    for (const auto& zeile : zeilen) {
        text += "VN" + entitaet;
        for (std::size_t i = 0; i < zeile.size(); ++i) {
            // The only place where the two kinds of writer differ. "Schöne Ölga" has 11 characters
            // but 13 bytes, so in a field of 14 it gets three blanks when counted by characters
            // and one when counted by bytes.
            const std::size_t hat = nachZeichen ? Zeichen(zeile[i]) : zeile[i].size();
            const auto breite = static_cast<std::size_t>(spalten[i].second);
            text += zeile[i];
            // The guard keeps the unsigned subtraction from wrapping. A value wider than its field
            // goes out uncut and pushes the rest of the line to the right; the check test relies
            // on that to make a line that is too long.
            if (hat < breite) text.append(breite - hat, ' ');
        }
        text += "\r\n";
    }
    // The block closes itself with "ZN", so several results can be joined into one file, as the
    // dictionary test does.
    return text + "ZN\r\n";
}

// Widths that add up to 31. With "VN" and the six-digit entity before them, a value line is 39
// long in whichever unit its writer counted.
const TSpalten kSpalten = {
    {"800001", 14}, {"800002", 5}, {"800003", 5}, {"800004", 4}, {"800005", 3}};

// Line 2 with umlauts and a field without value, line 3 plain ASCII, line 4
// a "|" inside a value after an umlaut. Python's field 4 ends in "é" and
// fills it; PHP's needs a word of four bytes for that.
const TWerte kPythonWerte = {{"Schöne Ölga", "|||||", "-3", "Café", "abc"},
                             {"Anna", "2", "15", "Tee", "xyz"},
                             {"Jörg", "1|2", "7", "Tee", "abc"}};
// "Thé" is three characters but four bytes, so it fills field 4 with no blank when bytes are
// counted.
const TWerte kPhpWerte = {{"Schöne Ölga", "|||||", "-3", "Thé", "abc"},
                          {"Anna", "2", "15", "Tee", "xyz"},
                          {"Jörg", "1|2", "7", "Tee", "abc"}};
// Built at program start from the constants above, which must stay defined before it: within one
// source file such objects are initialised in the order of their definition. The first value line
// comes to 39 characters and 42 bytes, for ö, Ö and é take two bytes each.
const std::string kPython = Geschrieben("000031", kSpalten, kPythonWerte, true);
// The counterpart counted by bytes: its first value line is 39 bytes but only 36 characters long.
const std::string kPhp = Geschrieben("000031", kSpalten, kPhpWerte, false);

// The cells as the writer meant them.
const TWerte kPythonZellen = {{"Schöne Ölga   ", "|||||", "-3   ", "Café", "abc"},
                              {"Anna          ", "2    ", "15   ", "Tee ", "xyz"},
                              {"Jörg          ", "1|2  ", "7    ", "Tee ", "abc"}};
// The padding here is in bytes, so cells with umlauts are shorter in characters than their column:
// "Jörg" takes five bytes and gets nine blanks, not ten.
const TWerte kPhpZellen = {{"Schöne Ölga ", "|||||", "-3   ", "Thé", "abc"},
                           {"Anna          ", "2    ", "15   ", "Tee ", "xyz"},
                           {"Jörg         ", "1|2  ", "7    ", "Tee ", "abc"}};

// The 1-based column just after the last field: values start in column 9, behind "VN" and the
// entity, and end in column 39, which makes this 40. A line that fits is therefore kNext - 1 long.
constexpr std::int64_t kNext = 9 + 14 + 5 + 5 + 4 + 3;

// Value line n, counted from 0, without its CR LF. The loop runs n + 1 times because the
// definition line has to be skipped as well. The line must exist, since the results of find are
// used unchecked.
std::string Wertzeile(const std::string& datei, std::size_t n) {
    std::size_t von = 0;
    for (std::size_t i = 0; i <= n; ++i) von = datei.find("\r\n", von) + 2;
    return datei.substr(von, datei.find("\r\n", von) - von);
}

// Characters are the unit only if the set is UTF-8, the line misses its length in bytes and meets
// it in characters. Each case breaks one of these conditions or keeps them all. The last one has
// 40 bytes and 36 characters, so neither count gives 39 and bytes stay the unit.
TEST(Breiten, LineCountedInCharactersOnlyWhereOnlyThatFits) {
    const std::string python = Wertzeile(kPython, 0), php = Wertzeile(kPhp, 0);
    ASSERT_EQ(Zeichen(python), static_cast<std::size_t>(kNext - 1));
    ASSERT_EQ(php.size(), static_cast<std::size_t>(kNext - 1));
    const struct {
        const char* name;
        std::string zeile;
        TZeichensatz zeichensatz;
        bool inZeichen;
    } faelle[] = {
        {"padded by characters", python, TZeichensatz::Utf8, true},
        {"the same read as Windows-1252", python, TZeichensatz::Cp1252, false},
        {"padded by bytes", php, TZeichensatz::Utf8, false},
        {"plain ASCII", Wertzeile(kPython, 1), TZeichensatz::Utf8, false},
        {"too long in both counts", python + "xy", TZeichensatz::Utf8, false},
        {"one character too long", python + "x", TZeichensatz::Utf8, false},
        {"too short in both counts", python.substr(0, 20), TZeichensatz::Utf8, false},
        {"longer in bytes, short in characters", php.substr(0, php.size() - 1) + "é",
         TZeichensatz::Utf8, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The free function and the line object must come to the same verdict, since the cells are
        // cut by the one and the rule is stated by the other.
        EXPECT_EQ(InZeichenGezaehlt(f.zeile, kNext, f.zeichensatz), f.inZeichen);
        EXPECT_EQ(TWertzeile(f.zeile, kNext, f.zeichensatz).InZeichen(), f.inZeichen);
    }
    // Cut by bytes, a line keeps what it kept before: its first next bytes.
    EXPECT_EQ(TWertzeile(python + "xy", kNext, TZeichensatz::Utf8).Bytes().size(),
              static_cast<std::size_t>(kNext));
    // A line counted in characters is kept whole, all 42 bytes of it; cutting it at 40 bytes would
    // take the end of its last field.
    EXPECT_EQ(TWertzeile(python, kNext, TZeichensatz::Utf8).Bytes(), python);
}

TEST(Breiten, CellsCutAsTheWriterCounted) {
    std::vector<TAnzeigeObj> felder;
    std::int64_t position = 9;
    for (const auto& [item, breite] : kSpalten) {
        // Positions are 1-based and run on from the widths: 9, 23, 28, 33 and 37. After the loop
        // position equals kNext.
        felder.push_back({item, breite, 0, position});
        position += breite;
    }
    const struct {
        const char* name;
        const std::string& datei;
        TZeichensatz zeichensatz;
        const TWerte& zellen;
    } faelle[] = {
        {"Python, UTF-8", kPython, TZeichensatz::Utf8, kPythonZellen},
        {"PHP, UTF-8", kPhp, TZeichensatz::Utf8, kPhpZellen},
    };
    for (const auto& f : faelle) {
        for (std::size_t z = 0; z < f.zellen.size(); ++z) {
            SCOPED_TRACE(std::string(f.name) + ", line " + std::to_string(z));
            const std::string zeile = Wertzeile(f.datei, z);
            const TWertzeile w(zeile, kNext, f.zeichensatz);
            for (std::size_t i = 0; i < felder.size(); ++i)
                EXPECT_EQ(FeldBytes(w, felder[i]), f.zellen[z][i]) << i;
            // Out of order too, and with underscores.
            EXPECT_EQ(FeldBytes(w, felder[1]), f.zellen[z][1]);
            std::string text;
            TZellRegel regel;
            regel.unterstrich = true;
            regel.zeichensatz = f.zeichensatz;
            ZellText(w, felder[0], nullptr, regel, text);
            std::string erwartet = f.zellen[z][0];
            // Inner blanks change too, giving "Schöne_Ölga___" for Python. Replacing byte by byte
            // is fine in UTF-8, where no byte of a longer character equals a blank.
            std::replace(erwartet.begin(), erwartet.end(), ' ', '_');
            EXPECT_EQ(text, erwartet);
        }
    }
    // A short line counted in bytes gives what it has.
    const TWertzeile kurz("VN000031Schö", kNext, TZeichensatz::Utf8);
    // The line ends after 13 bytes, five of them in field 0. Field 1 starts in column 23, beyond
    // the end, and comes back empty rather than failing.
    EXPECT_EQ(FeldBytes(kurz, felder[0]), "Schö");
    EXPECT_EQ(FeldBytes(kurz, felder[1]), "");
}

// The viewer's cells, find and filter, by the set it reads the file in.
TEST(Breiten, ViewerCellsFindAndFilter) {
    TScratch s;
    for (const bool python : {true, false}) {
        SCOPED_TRACE(python ? "Python" : "PHP");
        TAdisModell modell;
        const TLeseErgebnis e =
            modell.Lies(s.Write("v.ads", python ? kPython : kPhp), PosixFileLayer());
        EXPECT_EQ(e.zeichensatz, TZeichensatz::Utf8);
        TEntitaetsSicht sicht(modell, modell.Leser());
        sicht.Zeige(0);
        // The view cuts by the set it is given here, not by the file alone: the last step of this
        // test sets another one and gets other cells from the same lines.
        sicht.SetZeichensatz(e.zeichensatz);
        const TWerte& zellen = python ? kPythonZellen : kPhpZellen;
        for (std::size_t z = 0; z < zellen.size(); ++z)
            for (std::size_t f = 0; f < zellen[z].size(); ++f) {
                EXPECT_EQ(sicht.Roh(z, f), zellen[z][f]) << z << ' ' << f;
                std::string text;
                sicht.Zelle(z, f, text);
                EXPECT_EQ(text, zellen[z][f]) << z << ' ' << f;
            }
        // The pattern carries its padding to the full width of 5, so it is found only in a field
        // cut at the right place. Cut by bytes, the Python line would have "||-3 " there.
        const TSuchErgebnis gefunden =
            Suche(sicht, TSuchMuster("-3   ", true, true), -1, 0, 0, true);
        EXPECT_TRUE(gefunden.gefunden);
        EXPECT_EQ(gefunden.feld, 2u);
        const TFilterErgebnis gefiltert =
            Filtere(sicht, {TFilterBedingung{4, TSuchMuster("abc", true, true)}});
        // Row numbers counted from 0 over the value lines. Both hits have umlauts before the
        // field: cut by bytes, the Python rows would show "fé" and " ab" in field 4 and neither
        // would match.
        EXPECT_EQ(gefiltert.zeilen, (std::vector<std::uint32_t>{0, 2}));
        // The PHP file is cut by bytes under either set, so only the Python file has a change to
        // show.
        if (!python) continue;
        // Read as Windows-1252 ("Ansicht › Zeichensatz"), the bytes are cut.
        sicht.SetZeichensatz(TZeichensatz::Cp1252);
        EXPECT_EQ(sicht.Roh(0, 0), "Schöne Ölga ");
        // Field 0 took 14 bytes, 13 of the name and one blank. The two blanks left over slide into
        // field 1 and push two of its bars into field 2.
        EXPECT_EQ(sicht.Roh(0, 1), "  |||");
    }
}

// The whole expected file: byte order mark, items as heading, then the cells with their padding.
// Nothing is quoted, which holds as long as no test value contains a semicolon, a quote or a line
// break.
std::string Csv(const TWerte& zellen) {
    // The literal is split after the byte order mark because a hex escape takes in all hex digits
    // that follow; joined up, the 800001 would become part of the last escape.
    std::string text =
        "\xEF\xBB\xBF"
        "800001;800002;800003;800004;800005\r\n";
    for (const auto& zeile : zellen) {
        for (std::size_t i = 0; i < zeile.size(); ++i) text += (i ? ";" : "") + zeile[i];
        text += "\r\n";
    }
    return text;
}

TEST(Breiten, ExportWritesTheCellsAsMeant) {
    TScratch s;
    for (const bool python : {true, false}) {
        SCOPED_TRACE(python ? "Python" : "PHP");
        const std::string datei = s.Write("e.ads", python ? kPython : kPhp);
        const TWerte& zellen = python ? kPythonZellen : kPhpZellen;
        const TLauf json = Exportiere({datei});
        ASSERT_EQ(json.exit, 0) << json.err;
        const QJsonArray zeilen = Json(json.out).array()[0].toObject()["rows"].toArray();
        ASSERT_EQ(zeilen.size(), 3);
        for (std::size_t z = 0; z < zellen.size(); ++z)
            for (std::size_t f = 0; f < zellen[z].size(); ++f)
                EXPECT_EQ(zeilen[static_cast<qsizetype>(z)]
                              .toArray()[static_cast<qsizetype>(f)]
                              .toString(),
                          QString::fromStdString(zellen[z][f]))
                    << z << ' ' << f;
        // Beside the cut cells the export gives the line as it stands in the file, without CR LF
        // and independent of the cutting.
        EXPECT_EQ(Json(json.out).array()[0].toObject()["lines"].toArray()[0].toString(),
                  QString::fromStdString(Wertzeile(python ? kPython : kPhp, 0)));
        // CSV and JSON Lines are written while the file is read.
        EXPECT_EQ(Exportiere({"--csv", "1", datei}).out, Csv(zellen));
        const TLauf jsonl = Exportiere({"--format", "jsonl", datei});
        ASSERT_EQ(jsonl.exit, 0) << jsonl.err;
        // In JSON Lines each line is an object of its own, so only the text up to the first line
        // end is parsed. Its values are looked up by item, not by position.
        const QJsonObject erste =
            Json(jsonl.out.substr(0, jsonl.out.find('\n'))).object()["values"].toObject();
        EXPECT_EQ(erste["800001"].toString(), QString::fromStdString(zellen[0][0]));
        EXPECT_EQ(erste["800004"].toString(), QString::fromStdString(zellen[0][3]));
    }
}

// The pass beside the reading decides before the set is known: a line that
// UTF-8 cuts by characters must not go out cut by bytes, even where the
// fields written are ASCII either way.
TEST(Breiten, WritingWhileReadingWaitsForTheSet) {
    // Three fields of widths 4, 3 and 2, so a value line that fits is 17 long. The 60000 lines
    // that follow are pure ASCII and say nothing about the set; only the very last value line
    // does.
    std::string datei = "DH000031008000010400080000203000800003020\r\n";
    for (int i = 0; i < 60000; ++i) datei += "VN000031abcdxyzAB\r\n";
    datei += "VN000031abcéxyzAB\r\nZN\r\n";  // é fills field 1: byte cut moves fields 2, 3
    TScratch s;
    const std::string pfad = s.Write("m.ads", datei);
    TJsonLinesForm jsonLines;
    for (const auto& form :
         {TMitschriftForm{TMitschriftForm::Format::Csv, 0, ';', {}},
          TMitschriftForm{TMitschriftForm::Format::JsonLines, 0, ';', jsonLines}}) {
        SCOPED_TRACE(form.format == TMitschriftForm::Format::Csv ? "CSV" : "JSON Lines");
        TAdisModell modell;
        // This view has no reader, because the writer needs it before the file is read. The view
        // with a reader and the detected set comes after Lies and is handed to Rest.
        TEntitaetsSicht vorlage(modell, nullptr);
        std::ostringstream mit;
        TMitschrift mitschrift(mit, vorlage, false, form);
        // Must be set before Lies, as the writer takes its lines during that one pass.
        modell.SetMitleser(&mitschrift);
        modell.Lies(pfad, PosixFileLayer());
        TEntitaetsSicht sicht(modell, modell.Leser());
        sicht.SetZeichensatz(modell.Stand().zeichensatz);
        // Output is complete only after this call, so the stream is not looked at before. It gets
        // the set found by the finished reading, which the pass itself could not know.
        ASSERT_TRUE(mitschrift.Rest(sicht));
        const std::string text = mit.str();
        // The search starts at size - 2 to step over the line end that closes the text, and so
        // finds the end of the row before. The last row begins one character after that.
        const std::string letzte =
            text.substr(text.rfind('\n', text.size() - 2) + 1);  // the last row
        if (form.format == TMitschriftForm::Format::Csv) {
            EXPECT_EQ(letzte, "abcé;xyz;AB\r\n");
        } else {
            // Cut by bytes, field 2 would start with the second byte of é and stop at "xy". An
            // exact "xyz" therefore shows that the line was cut by characters, although this field
            // is ASCII itself.
            EXPECT_NE(letzte.find("\"800002\": \"xyz\""), std::string::npos) << letzte;
        }
    }
}

TEST(Breiten, CheckKnowsLinesCountedInCharacters) {
    TScratch s;
    const struct {
        const char* name;
        std::string datei;
        std::uint64_t zeichenZeilen;
        std::uint64_t s30Spalte, s30ZeichenSpalte, s31Spalte, s31ZeichenSpalte;
    } faelle[] = {
        {"Python", kPython, 2, 23, 23, 23, 23},
        {"PHP", kPhp, 0, 23, 21, 23, 22},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TBefundSammlung sammlung;
        const TPruefErgebnis e = PruefeAdis(s.Write("p.ads", f.datei), PosixFileLayer(), sammlung);
        EXPECT_EQ(e.zeichensatz, TZeichensatz::Utf8);
        EXPECT_EQ(sammlung.Anzahl(TRegel::S14), 0u);
        EXPECT_EQ(sammlung.Anzahl(TRegel::S15), 0u);
        EXPECT_EQ(sammlung.Anzahl(TRegel::S32), f.zeichenZeilen ? 1u : 0u);
        if (f.zeichenZeilen) {
            const TBefund& h = sammlung.Befunde(TRegel::S32).at(0);
            EXPECT_EQ(h.Ist, f.zeichenZeilen);
            EXPECT_EQ(h.Soll, 2u);
            EXPECT_EQ(Meldung(h, e.zeichensatz),
                      "2 Wertzeilen passen nur in Zeichen gezählt zu ihrer Definition, nicht in "
                      "Bytes (aufgefüllt wie von Python): ihre Felder werden nach Zeichen "
                      "geschnitten; die erste ist Zeile 2");
        }
        ASSERT_EQ(sammlung.Anzahl(TRegel::S30), 1u);
        const TBefund& leer = sammlung.Befunde(TRegel::S30).at(0);
        EXPECT_EQ(leer.Zeile, 2u);
        EXPECT_EQ(leer.Feld, 1);
        EXPECT_EQ(leer.Spalte, f.s30Spalte);
        EXPECT_EQ(leer.ZeichenSpalte, f.s30ZeichenSpalte);
        ASSERT_EQ(sammlung.Anzahl(TRegel::S31), 1u);  // only the true one
        const TBefund& pipe = sammlung.Befunde(TRegel::S31).at(0);
        EXPECT_EQ(pipe.Zeile, 4u);
        EXPECT_EQ(pipe.Wert.Sicht(), "1|2  ");
        EXPECT_EQ(pipe.Spalte, f.s31Spalte);
        EXPECT_EQ(pipe.ZeichenSpalte, f.s31ZeichenSpalte);
        EXPECT_EQ(pipe.ZeichenBreite, 5u);
    }
    // Too long in both counts stays too long.
    TBefundSammlung lang;
    // "abcd" overflows its field of 3, so the line has 40 characters and 43 bytes where 39 are
    // allowed. Since characters do not fit either, it is reported as too long and not as counted
    // in characters.
    PruefeAdis(s.Write("l.ads", Geschrieben("000031", kSpalten,
                                            {{"Schöne Ölga", "1", "2", "Café", "abcd"}}, true)),
               PosixFileLayer(), lang);
    EXPECT_EQ(lang.Anzahl(TRegel::S15), 1u);
    EXPECT_EQ(lang.Anzahl(TRegel::S32), 0u);
}

// Every report names the column in characters; the reply's marks stand
// under the character.
TEST(Breiten, ReportsCountCharacters) {
    TScratch s;
    for (const bool python : {true, false}) {
        SCOPED_TRACE(python ? "Python" : "PHP");
        const std::string datei = s.Write("r.ads", python ? kPython : kPhp);
        const TLauf text = Pruefe({datei});
        const std::string spalte31 = python ? "23" : "22";
        EXPECT_NE(text.out.find(datei + ":4:" + spalte31 + ": Warnung[S31]"), std::string::npos)
            << text.out;
        EXPECT_NE(text.out.find(datei + ":2:" + (python ? "23" : "21") + ": Hinweis[S30]"),
                  std::string::npos)
            << text.out;
        EXPECT_EQ(text.out.find("[S15]"), std::string::npos) << text.out;
        // Only the Python file may carry this note, so the search result is compared with the flag
        // itself.
        EXPECT_EQ(text.out.find("Hinweis[S32]") != std::string::npos, python) << text.out;

        const QJsonArray befunde = Json(Pruefe({"--format", "json", datei}).out)
                                       .array()[0]
                                       .toObject()["findings"]
                                       .toArray();
        bool s31 = false;
        for (const auto& b : befunde)
            if (b.toObject()["rule"].toString() == "S31") {
                s31 = true;
                EXPECT_EQ(b.toObject()["column"].toInt(), python ? 23 : 22);
            }
        // Without this the loop would pass just as well if the report held no S31 at all.
        EXPECT_TRUE(s31);

        const QJsonObject lauf =
            Json(Pruefe({"--format", "sarif", datei}).out).object()["runs"].toArray()[0].toObject();
        // Tells readers of the report which unit startColumn is in; the columns checked below are
        // only right in that unit.
        EXPECT_EQ(lauf["columnKind"].toString(), "unicodeCodePoints");
        for (const auto& r : lauf["results"].toArray()) {
            if (r.toObject()["ruleId"].toString() != "S31") continue;
            EXPECT_EQ(r.toObject()["locations"]
                          .toArray()[0]
                          .toObject()["physicalLocation"]
                          .toObject()["region"]
                          .toObject()["startColumn"]
                          .toInt(),
                      python ? 23 : 22);
        }

        const std::string antwort = Pruefe({"--format", "adis", datei}).out;
        // "CF" takes two columns, so 20 blanks put the first mark in column 23 and 19 put it in
        // column 22. The five marks span the width of the field. The leading CR LF pins "CF" to
        // the start of a line.
        const std::string marke = "\r\nCF" + std::string(python ? 20 : 19, ' ') + "^^^^^ S31 ";
        EXPECT_NE(antwort.find(marke), std::string::npos) << antwort;
        EXPECT_NE(antwort.find("VF000031Jörg"), std::string::npos) << antwort;
    }
}

// A data file padded by characters, judged by a dictionary: its numbers and
// dates are where the writer put them.
TEST(Breiten, DictionaryRulesJudgeValuesCutByCharacters) {
    TScratch s;
    const std::string lexikon = s.Write("lex.ads", LexikonDatei());
    // Each name has one umlaut, so both lines are 29 characters but 30 bytes long. Cut by bytes,
    // the date field would read " 2024013" instead of "20240131". The second date is a valid leap
    // day.
    const std::string datei = s.Write(
        "d.ads", Geschrieben("000011", {{"800105", 3}, {"800999", 10}, {"800106", 8}},
                             {{"12", "Kälbchen", "20240131"}, {"7", "Öhrchen", "20240229"}}, true));
    const QJsonObject regeln = Json(Pruefe({"--lexikon", lexikon, "--format", "json", datei}).out)
                                   .array()[0]
                                   .toObject()["rules"]
                                   .toObject();
    EXPECT_FALSE(regeln.contains("L10")) << QJsonDocument(regeln).toJson().toStdString();
    EXPECT_FALSE(regeln.contains("L08"));
    EXPECT_FALSE(regeln.contains("S15"));
    // Both value lines are counted in characters, yet they share one finding.
    EXPECT_EQ(regeln["S32"].toInt(), 1);
}

// A dictionary in UTF-8 whose writer padded by characters: names before the
// numbers, meanings before the code set, units before the flags.
TEST(Breiten, DictionaryPaddedByCharactersIsReadRight) {
    // Four blocks, each with its own definition and "ZN", joined into one file. The columns that
    // hold umlauts stand before the numbers and flags, so a cut by bytes would shift everything
    // behind them.
    const std::string datei =
        Geschrieben("190008", {{"190056", 3}, {"190004", 12}, {"190003", 8}},
                    {{"deu", "Kälbung", "11"}, {"deu", "Geburtsgewicht", "12"}}, true) +
        Geschrieben("190009", {{"190004", 20}, {"190006", 8}, {"190056", 3}},
                    {{"Zählnummer Kälbung", "900011", "deu"}, {"Gewicht in kg", "800109", "deu"}},
                    true) +
        Geschrieben("190003",
                    {{"190006", 8},
                     {"190013", 8},
                     {"190010", 2},
                     {"190011", 2},
                     {"190012", 1},
                     {"190018", 6},
                     {"190017", 1}},
                    {{"00900011", "Stück", "N", "03", "0", "", "N"},
                     {"00800107", "Ä", "AN", "02", "0", "000017", "J"}},
                    true) +
        Geschrieben(
            "190011", {{"190057", 24}, {"190021", 4}, {"190018", 6}, {"190056", 3}},
            {{"Künstliche Besamung", "KB", "17", "deu"}, {"Natürlicher Sprung", "NS", "17", "deu"}},
            true);
    TScratch s;
    const TLexikon lex(s.Write("lex.ads", datei), PosixFileLayer());
    EXPECT_EQ(lex.Zeichensatz(), TZeichensatz::Utf8);
    ASSERT_NE(lex.Entitaet("11"), nullptr);
    EXPECT_EQ(lex.Entitaet("11")->Name, "Kälbung");
    // The name comes from the block that writes the number as 900011, format and type from the one
    // that writes 00900011. Finding both in one item shows that leading zeros do not matter for
    // the match.
    const TLexItem* zaehl = lex.Item("900011");
    ASSERT_NE(zaehl, nullptr);
    EXPECT_EQ(zaehl->Name, "Zählnummer Kälbung");
    EXPECT_EQ(zaehl->Format, "Stück");
    EXPECT_EQ(zaehl->Typ, "N");
    // Cut by bytes, the ü in "Stück" would move the columns by one and the length field would read
    // " 0" instead of "03".
    EXPECT_EQ(zaehl->Laenge, 3);
    EXPECT_FALSE(zaehl->HatCodes);
    const TLexItem* herkunft = lex.Item("800107");
    ASSERT_NE(herkunft, nullptr);
    EXPECT_EQ(herkunft->Format, "Ä");
    EXPECT_EQ(herkunft->Typ, "AN");
    // This row ends in code set 000017 and "J", the one of 900011 in a blank code set and "N".
    // Shifted by one byte for the Ä, the last two fields would read "000001" and "7".
    EXPECT_TRUE(herkunft->HatCodes);
    ASSERT_NE(lex.Code("17", "KB"), nullptr);
    EXPECT_EQ(lex.Code("17", "KB")->Bedeutung, "Künstliche Besamung");
    ASSERT_NE(lex.Code("17", "NS"), nullptr);
    EXPECT_EQ(lex.Code("17", "NS")->Bedeutung, "Natürlicher Sprung");
}

}  // namespace
