// One rule for what a cell holds: the grid, a copy, the viewer's CSV and JSON
// and talvo-export's agree cell by cell, raw and prepared, with blanks shown as
// underscores, on a bad value, a code, "?" and "|".
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTest>
#include <fstream>
#include <sstream>

#include "AdisBlock.h"
#include "FensterHilfe.h"
#include "Talvo_Export.h"
#include "Talvo_Lexikon.h"
#include "Talvo_SuchLeiste.h"

namespace {

// Text (6), a number of 5 digits with 2 decimals, a date, a code.
const std::string kDaten =
    "DH800005008001010600080010205200800103080008001040200\r\n"
    "VN800005AB CD 0032520180830ET\r\n"  // values as meant
    "VN800005" +
    std::string(21, '?') + "\r\n" +               // no values
    "VN800005" + std::string(21, '|') + "\r\n" +  // unknown to the sender
    "VN800005X     12X4520181332XY\r\n"           // none fits its item
    "ZN\r\n";

std::string Lexikon() {
    return Block("190009", {{"190006", 8}, {"190004", 20}, {"190056", 3}},
                 {{"00800101", "Bemerkung", "deu"},
                  {"00800102", "Menge", "deu"},
                  {"00800103", "Kalbedatum", "deu"},
                  {"00800104", "Herkunft", "deu"}}) +
           Block("190003",
                 {{"190006", 8},
                  {"190010", 2},
                  {"190011", 2},
                  {"190012", 1},
                  {"190013", 8},
                  {"190017", 1},
                  {"190018", 3}},
                 {{"00800101", "AN", "06", "0", "", "N", ""},
                  {"00800102", "N", "05", "2", "", "N", ""},
                  {"00800103", "N", "08", "0", "CCYYMMDD", "N", ""},
                  {"00800104", "AN", "02", "0", "", "J", "017"}}) +
           Block("190011", {{"190018", 3}, {"190021", 2}, {"190056", 3}, {"190057", 20}},
                 {{"017", "ET", "deu", "Aus Embryotransfer"}});
}

// The cells of a CSV export (";", UTF-8 with byte order mark), header aside.
std::vector<QStringList> CsvZellen(const std::string& csv) {
    std::vector<QStringList> zeilen;
    const QStringList teile = QString::fromUtf8(csv).remove(QChar(0xFEFF)).split("\r\n");
    for (int i = 1; i < teile.size(); ++i)
        if (!teile[i].isEmpty()) zeilen.push_back(teile[i].split(u';'));
    return zeilen;
}

// A cell of the JSON "rows" as the expected text: strings as they are,
// numbers as their text, null as "null".
QString JsonZelle(const QJsonValue& v) {
    if (v.isNull()) return QStringLiteral("null");
    if (v.isDouble()) return QString::number(v.toDouble());
    return v.toString();
}

struct TErwartet {
    const char* gezeigt;  // the grid, values as meant
    const char* kopie;    // a copy and the CSV with ";": as shown, blanks as blanks
    const char* json;     // the JSON cell
    bool markiert;        // drawn as a value that does not fit
};

class ZellRegelTest : public TFensterTest {
  protected:
    void SetUp() override {
        lexikon = scratch.Write("lex.ads", Lexikon());
        Oeffne(kDaten, PosixFileLayer(), "d.ads");
        fenster->SetLexikon(std::make_shared<const TLexikon>(lexikon, PosixFileLayer()));
        fenster->SetAufbereitet(true);
    }
    std::string lexikon;
};

TEST_F(ZellRegelTest, GridCopyCsvAndJsonAgreeCellByCell) {
    const TErwartet erwartet[4][4] = {
        // Text without the blanks that pad it, in the grid, copies and exports.
        {{"AB CD", "AB CD", "AB CD", false},
         {"3,25", "3,25", "3.25", false},
         {"30.08.2018", "30.08.2018", "20180830", false},
         {"ET \x96 Aus Embryotransfer", "ET – Aus Embryotransfer", "ET", false}},
        {{"", "", "null", false},
         {"", "", "null", false},
         {"", "", "null", false},
         {"", "", "null", false}},
        {{"", "", "null", false},
         {"", "", "null", false},
         {"", "", "null", false},
         {"", "", "null", false}},
        {{"X", "X", "X", false},
         {"12X45", "12X45", "12X45", true},
         {"20181332", "20181332", "20181332", true},
         {"XY", "XY", "XY", true}},
    };

    // The viewer's exports, and talvo-export's with the same dictionary.
    const std::string csv = scratch.Path() + "/e.csv", json = scratch.Path() + "/e.json";
    ASSERT_EQ(fenster->ExportiereNach(csv, false, false), "");
    ASSERT_TRUE(Fertig(*fenster));
    ASSERT_EQ(fenster->ExportiereNach(json, true, false), "");
    ASSERT_TRUE(Fertig(*fenster));
    std::ostringstream cliCsv, cliJson, err;
    ASSERT_EQ(ExportMain({"--lexikon", lexikon, "--aufbereitet", "--csv", "1", pfad}, cliCsv, err,
                         PosixFileLayer()),
              0)
        << err.str();
    ASSERT_EQ(
        ExportMain({"--lexikon", lexikon, "--aufbereitet", pfad}, cliJson, err, PosixFileLayer()),
        0)
        << err.str();
    EXPECT_EQ(Inhalt(csv), cliCsv.str());
    const std::vector<QStringList> zellen = CsvZellen(Inhalt(csv));
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(Inhalt(json)))
                                .array()[0]
                                .toObject()["rows"]
                                .toArray();
    const QJsonArray cliRows = QJsonDocument::fromJson(QByteArray::fromStdString(cliJson.str()))
                                   .array()[0]
                                   .toObject()["rows"]
                                   .toArray();
    EXPECT_EQ(rows, cliRows);
    ASSERT_EQ(zellen.size(), 4u);
    ASSERT_EQ(rows.size(), 4);

    for (int r = 0; r < 4; ++r) {
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE(std::to_string(r + 1) + "," + std::to_string(f + 1));
            const TErwartet& e = erwartet[r][f];
            EXPECT_EQ(grid->CellText(f + 1, r + 1), e.gezeigt);
            grid->SetCol(f + 1);
            grid->SetRow(r + 1);
            QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(e.kopie) + u'\n');
            EXPECT_EQ(zellen[static_cast<std::size_t>(r)].value(f), QString::fromUtf8(e.kopie));
            EXPECT_EQ(JsonZelle(rows[r].toArray()[f]), QString::fromUtf8(e.json));
            // A value that does not fit carries its reason; "|" says what it means.
            const QPoint p(static_cast<int>(grid->Layout().ColX(f + 1)) + 3,
                           static_cast<int>(grid->Layout().RowY(r + 1)) + 3);
            const QString tipp = grid->ToolTipText(p);
            EXPECT_EQ(tipp.contains(u':'), e.markiert) << tipp.toStdString();
            if (r == 2) {
                EXPECT_FALSE(tipp.isEmpty());
            }
        }
    }

    // Find compares what is shown, or on demand the file's bytes.
    TSuchLeiste* leiste = fenster->SuchLeiste();
    const auto findet = [&](const char* text, bool roh) {
        grid->SetCol(1);
        grid->SetRow(1);
        leiste->SetText(QString::fromUtf8(text));
        leiste->SetRoh(roh);
        EXPECT_TRUE(fenster->SucheWeiter(true));
        EXPECT_TRUE(Fertig(*fenster));
        return leiste->Gefunden() ? std::make_pair(grid->Col(), grid->Row()) : std::make_pair(0, 0);
    };
    EXPECT_EQ(findet("30.08.2018", false), std::make_pair(3, 1));
    EXPECT_EQ(findet("30.08.2018", true), std::make_pair(0, 0));
    EXPECT_EQ(findet("20180830", true), std::make_pair(3, 1));
    EXPECT_EQ(findet("Embryotransfer", false), std::make_pair(4, 1));

    // Blanks shown as underscores change what the grid shows, not what is
    // copied or exported.
    fenster->SetUnterstrich(true);
    EXPECT_EQ(grid->CellText(1, 1), "AB_CD");
    EXPECT_EQ(grid->CellText(4, 1), "ET_\x96_Aus_Embryotransfer");
    grid->SetCol(1);
    grid->SetRow(1);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "AB CD\n");
    ASSERT_EQ(fenster->ExportiereNach(csv, false, false), "");
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(Inhalt(csv), cliCsv.str());

    // Raw, every output carries the file's bytes.
    fenster->SetAufbereitet(false);
    fenster->SetUnterstrich(false);
    EXPECT_EQ(grid->CellText(2, 1), "00325");
    EXPECT_EQ(grid->CellText(3, 3), "||||||||");
    ASSERT_EQ(fenster->ExportiereNach(json, true, false), "");
    ASSERT_TRUE(Fertig(*fenster));
    const QJsonArray roh = QJsonDocument::fromJson(QByteArray::fromStdString(Inhalt(json)))
                               .array()[0]
                               .toObject()["rows"]
                               .toArray();
    EXPECT_EQ(roh[0].toArray()[1].toString(), "00325");
    EXPECT_EQ(roh[1].toArray()[0].toString(), "??????");
}

}  // namespace
