// No text cut by its widget: every window and dialog of the viewer, in German
// and in English, at 100%, 150% and 200%. A scale is chosen before the
// application starts, so each runs in a process of its own.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <memory>

#include "AdisBlock.h"
#include "FensterHilfe.h"
#include "Orv_ini.h"
#include "TIniFile.h"
#include "TMdiArea.h"
#include "TTreeView.h"
#include "Talvo_About.h"
#include "Talvo_Baum.h"
#include "Talvo_Dialoge.h"
#include "Talvo_Fenster.h"
#include "Talvo_Lexikon.h"
#include "Talvo_PruefAnsicht.h"
#include "Talvo_Sprache.h"
#include "Talvo_Tasten.h"
#include "Talvo_main.h"

namespace {

// A text's room: what it needs and what its widget gives it, in logical pixels.
struct TPlatz {
    QString text;
    // Both numbers include or leave out the same margins, so they can be compared directly.
    int braucht = 0;
    int hat = 0;
};

// The width of the widget that is not cut off by its parents.
int SichtbareBreite(const QWidget* w) {
    // The rectangle starts in the widget's own coordinates, is moved into those of each parent and
    // clipped there. A widget 100 wide at x 80 in a parent 150 wide keeps 70.
    QRect r = w->rect();
    // Stops at the window, because the position of a window is no longer relative to a parent's
    // rectangle.
    for (const QWidget* p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
        r.translate(p->pos());
        r &= p->parentWidget()->rect();
    }
    return std::max(r.width(), 0);
}

// Measures the text as shown with a mnemonic: the "&" of "&Datei" takes no room.
int TextBreite(const QFontMetrics& fm, const QString& text) {
    return fm.size(Qt::TextShowMnemonic, text).width();
}

// initFrom takes over state, rectangle and font but knows nothing of text and icon, so these are
// filled in by hand before the style is asked for its rectangles.
QStyleOptionButton KnopfOption(const QAbstractButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    return opt;
}

// The texts of one widget with their room; several for a header or a list.
std::vector<TPlatz> Plaetze(const QWidget* w) {
    // The first matching class wins, so derived classes have to stand before their bases:
    // QToolButton before QAbstractButton, QHeaderView before QAbstractItemView. A widget of no
    // class handled below gives an empty list and is never reported.
    std::vector<TPlatz> plaetze;
    const QFontMetrics fm = w->fontMetrics();
    const QStyle* s = w->style();
    const int sichtbar = SichtbareBreite(w);
    // An icon 16 pixels wide adds 20 to what the text needs, a missing icon nothing.
    auto mitBild = [](const QAbstractButton* b) {
        return b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    };
    if (const auto* t = qobject_cast<const QToolButton*>(w)) {
        // With the icon alone on show there is no text to cut.
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly || t->text().isEmpty()) return {};
        // The frame takes its width on both sides.
        const int rand = 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t);
        const int bild = t->toolButtonStyle() == Qt::ToolButtonTextOnly ? 0 : mitBild(t);
        plaetze.push_back({t->text(), TextBreite(fm, t->text()) + bild, sichtbar - rand});
    } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->text().isEmpty()) return {};
        const QStyleOptionButton opt = KnopfOption(b);
        // Check boxes and radio buttons give up room to their indicator, so each kind has its own
        // contents rectangle.
        const QStyle::SubElement inhalt =
            qobject_cast<const QCheckBox*>(w)      ? QStyle::SE_CheckBoxContents
            : qobject_cast<const QRadioButton*>(w) ? QStyle::SE_RadioButtonContents
                                                   : QStyle::SE_PushButtonContents;
        // What the style keeps for itself is taken from the full width, then subtracted from the
        // visible one. A button 100 wide with contents of 90 has a margin of 10; if only 80 are
        // visible, the text has 70.
        const int rand = b->width() - s->subElementRect(inhalt, &opt, b).width();
        plaetze.push_back({b->text(), TextBreite(fm, b->text()) + mitBild(b), sichtbar - rand});
    } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
        // A wrapping label breaks its text into lines, so the width of the text in one line says
        // nothing about cutting.
        if (l->text().isEmpty() || l->wordWrap()) return {};
        // Text, margins, indent and frame, as the label itself asks for them.
        plaetze.push_back({l->text(), l->minimumSizeHint().width(), sichtbar});
    } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty()) return {};
        plaetze.push_back({g->title(), g->minimumSizeHint().width(), sichtbar});
    } else if (const auto* k = qobject_cast<const QComboBox*>(w)) {
        // Only the chosen entry is measured, not the others in the list.
        if (k->currentText().isEmpty()) return {};
        QStyleOptionComboBox opt;
        opt.initFrom(k);
        opt.editable = k->isEditable();
        const int feld =
            s->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, k).width();
        // The part of the box hidden by its parents is taken off the edit field: a field of 80 in
        // a box 100 wide, of which 90 are visible, leaves 70.
        plaetze.push_back({k->currentText(), fm.horizontalAdvance(k->currentText()),
                           feld - (k->width() - sichtbar)});
    } else if (const auto* bar = qobject_cast<const QStatusBar*>(w)) {
        // The bar draws its message from 6 pixels in up to its first permanent widget.
        const QString meldung = bar->currentMessage();
        if (meldung.isEmpty()) return {};
        // Moves left to the leftmost visible child. In a bar 400 wide with a child at x 300 the
        // message has 300 - 6 = 294 pixels; without children it has 388 - 6 = 382. Qt hides the
        // bar's normal widgets while a message is shown, so they do not count.
        int rechts = bar->width() - 12;
        for (const QWidget* teil : bar->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly))
            if (teil->isVisible()) rechts = std::min(rechts, teil->x());
        plaetze.push_back({meldung, fm.horizontalAdvance(meldung), rechts - 6});
    } else if (const auto* h = qobject_cast<const QHeaderView*>(w)) {
        if (h->orientation() != Qt::Horizontal || !h->model()) return {};
        const int rand = 2 * s->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        // Counts logical sections, the numbering that sectionSize, sortIndicatorSection and the
        // model's columns share, so moved columns still match their titles.
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i)) continue;
            const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
            if (text.isEmpty()) continue;
            // The sorted column also needs room for the arrow and a further margin beside it.
            int braucht = fm.horizontalAdvance(text) + rand;
            if (h->isSortIndicatorShown() && h->sortIndicatorSection() == i)
                braucht += s->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + rand;
            plaetze.push_back({text, braucht, h->sectionSize(i)});
        }
    } else if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
        // The rows in sight; a text beyond the pane's edge is reached by scrolling.
        const QAbstractItemModel* m = v->model();
        if (!m) return {};
        const auto* baum = qobject_cast<const QTreeView*>(v);
        // A stack of parents still to be visited; the invalid index stands for the root. Only
        // expanded nodes of a tree are added, so a flat list or table is done after its root rows.
        std::vector<QModelIndex> offen{QModelIndex()};
        while (!offen.empty()) {
            const QModelIndex eltern = offen.back();
            offen.pop_back();
            // At most the first 200 rows of a parent are looked at.
            for (int r = 0; r < m->rowCount(eltern) && r < 200; ++r) {
                for (int c = 0; c < m->columnCount(eltern); ++c) {
                    const QModelIndex i = m->index(r, c, eltern);
                    const QRect rect = v->visualRect(i);
                    // An item that is not laid out has an empty rectangle, and one outside the
                    // viewport is not on show; neither can be judged.
                    if (rect.isEmpty() || !v->viewport()->rect().intersects(rect)) continue;
                    // When the first column spans the row, the other columns of that row are not
                    // painted.
                    if (baum && c > 0 && baum->isFirstColumnSpanned(r, eltern)) continue;
                    const QString text = i.data().toString();
                    if (!text.isEmpty())
                        plaetze.push_back({text, v->sizeHintForIndex(i).width(), rect.width()});
                }
                const QModelIndex kind = m->index(r, 0, eltern);
                if (baum && baum->isExpanded(kind)) offen.push_back(kind);
            }
        }
    }
    return plaetze;
}

// "Window: Class "text" needs N, has M" for every text cut in the window.
QStringList Abgeschnitten(const QWidget* fenster) {
    QStringList fehler;
    // findChildren returns descendants only, so the window itself is put in first.
    QList<const QWidget*> alle{fenster};
    for (const QWidget* w : fenster->findChildren<const QWidget*>()) alle << w;
    for (const QWidget* w : alle) {
        // A widget that cuts its text on purpose says so, and why.
        if (!w->isVisible() || w->property("talvoGekuerzt").toBool()) continue;
        for (const TPlatz& p : Plaetze(w)) {
            // A text that needs exactly what it has still fits.
            if (p.braucht > p.hat)
                fehler << QStringLiteral("%1: %2 \"%3\" braucht %4, hat %5")
                              .arg(fenster->windowTitle(),
                                   QString::fromLatin1(w->metaObject()->className()), p.text)
                              .arg(p.braucht)
                              .arg(p.hat);
        }
    }
    return fehler;
}

// Entity 610025 and its fields with long names from the dictionary, and
// values that give the check findings of every level.
std::string Lexikon() {
    // The pairs give a column and its width, the rows its values. The longest field name fills the
    // 40 characters of column 190004 exactly, so a longer one needs a larger number there. The
    // last block describes the same three fields with the lengths that the DH line of kDaten
    // declares: 5, 8 and 2.
    return Block("190008", {{"190003", 6}, {"190004", 40}, {"190005", 20}, {"190056", 3}},
                 {{"610025", "LP_BESTANDSVERAENDERUNG_MELDUNG_BETRIEB", "Meldung", "deu"}}) +
           Block("190009", {{"190006", 8}, {"190004", 40}, {"190005", 20}, {"190056", 3}},
                 {{"00610105", "LP_BETRIEBSNUMMER_DES_MELDENDEN_BETRIEBS", "", "deu"},
                  {"00610106", "LP_DATUM_DER_BESTANDSVERAENDERUNG_TAG", "", "deu"},
                  {"00610107", "LP_ART_DER_BESTANDSVERAENDERUNG", "", "deu"}}) +
           Block("190003",
                 {{"190006", 8},
                  {"190010", 2},
                  {"190011", 2},
                  {"190012", 1},
                  {"190013", 8},
                  {"190017", 1},
                  {"190018", 3}},
                 {{"00610105", "N", "05", "2", "", "N", ""},
                  {"00610106", "N", "08", "0", "CCYYMMDD", "N", ""},
                  {"00610107", "AN", "02", "0", "", "J", "017"}});
}

// DH declares fields of 5, 8 and 2 characters, so the first VN line splits into 03250, 20131105
// and ZU. The next ones depart from that: letters among the digits, nothing but bars, and a date
// with month 13 and day 99.
const std::string kDaten =
    "DH610025006101050520061010608000610107020\r\n"
    "VN6100250032520131105ZU\r\n"
    "VN610025123X52013A105XX\r\n"
    "VN610025|||||||||||||||\r\n"
    "VN6100250032520131399  \r\n"
    "ZN\r\n";

// Every window and dialog in the current language, shown; the texts cut.
QStringList AlleFenster(TScratch& scratch) {
    // Runs once per language and builds a new main window each time, so the texts are created in
    // the language set before the call.
    QStringList fehler;
    const std::string lex = scratch.Write("lex.ads", Lexikon());
    const std::string daten = scratch.Write("bestand.ads", kDaten);
    THauptDlg haupt(std::vector<std::string>{}, PosixFileLayer());
    haupt.resize(1200, 800);
    haupt.show();
    QCoreApplication::processEvents();
    // The first measurement is of the main window without a file.
    fehler << Abgeschnitten(&haupt);

    haupt.LadeLexikon(lex);
    EXPECT_TRUE(haupt.OeffneDatei(daten));
    TTalvoBetrachter* b = haupt.AktiverBetrachter();
    // Everything below needs the viewer. The added entry makes the caller's test fail even though
    // nothing was measured.
    if (!b) return fehler << QStringLiteral("kein Fenster");
    b->showMaximized();
    EXPECT_TRUE(Fertig(*b));
    // Abgeschnitten passes over what is not visible, so the tree, the search and the findings are
    // opened before the second measurement.
    b->Felder()->expandAll();
    b->ZeigeSuche();
    EXPECT_TRUE(b->Pruefen());
    EXPECT_TRUE(Fertig(*b));
    auto* befunde = b->PruefAnsicht()->findChild<QTreeView*>();
    befunde->expandAll();
    // Lets pending layout and paint events run, so that the widths measured are the final ones.
    QCoreApplication::processEvents();
    fehler << Abgeschnitten(&haupt);

    // The field statistics of the entity, a window of its own.
    EXPECT_TRUE(b->Feldstatistik(-1));
    EXPECT_TRUE(Fertig(*b));
    // The main window is left out because it has just been measured.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &haupt && w->isVisible()) fehler << Abgeschnitten(w);
    // The comparison of the file with itself, in front in the main window (the
    // viewer window behind it is restored to a size of its own).
    haupt.OeffneVergleich(daten, daten);
    // Keeps the event loop running for half a second before the comparison is measured; a plain
    // sleep would process no events.
    QTest::qWait(500);
    if (QWidget* vergleich = haupt.Mdi()->ActiveChild()) fehler << Abgeschnitten(vergleich);

    // The dialogs are declared after their parent haupt and so are destroyed before it, which
    // keeps the parent from deleting objects on the stack.
    TFilterDialog filter({QStringLiteral("LP_BETRIEBSNUMMER")}, 0, QString(),
                         {QStringLiteral("LP_BETRIEBSNUMMER = 1")}, true, &haupt);
    TGeheZuDialog gehe(100, 5, &haupt);
    TAboutDlg info(&haupt);
    TTastenDialog tasten(*haupt.menuBar(), &haupt);
    for (QDialog* d : std::initializer_list<QDialog*>{&filter, &gehe, &info, &tasten}) {
        // Unlike exec, show returns at once, so each dialog can be measured and hidden without
        // input.
        d->show();
        QCoreApplication::processEvents();
        fehler << Abgeschnitten(d);
        d->hide();
    }
    return fehler;
}

// Marks the process started by Passend; the test that measures runs only where this variable is
// set.
const char* const kKind = "TALVO_PASSEND_KIND";

}  // namespace

// Run by the test below in a process of its own, at the scale it chose.
TEST(PassendKind, AlleFensterBeideSprachen) {
    // In a normal run of all tests the scale is not one of those to be checked, so the work is
    // left to the child processes.
    if (!qEnvironmentVariableIsSet(kKind)) GTEST_SKIP() << "nur in einem Lauf je Maßstab";
    TScratch scratch;
    QStringList fehler;
    // The language, unlike the scale, can change within a process, so one child covers both.
    for (const QString& sprache : {QStringLiteral("de"), QStringLiteral("en")}) {
        SpracheEinrichten(sprache, true);
        for (const QString& f : AlleFenster(scratch)) fehler << sprache + u' ' + f;
    }
    SpracheEinrichten(QStringLiteral("de"), true);
    // The word at the start is what Passend looks for in the output; change it only together with
    // the prefix and the length 14 there.
    for (const QString& f : fehler) std::printf("ABGESCHNITTEN %s\n", qPrintable(f));
    // Output to a pipe is buffered, and unflushed lines would be lost if the process died before
    // its regular end.
    std::fflush(stdout);
    EXPECT_TRUE(fehler.isEmpty());
}

// The parameter is the scale factor as text, handed on to Qt unchanged.
class Passend : public ::testing::TestWithParam<const char*> {};

TEST_P(Passend, KeinTextAbgeschnitten) {
    QProcess kind;
    // Starts from a copy of this process's environment, so the child keeps search paths and the
    // like.
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QString::fromLatin1(kKind), QStringLiteral("1"));
    umgebung.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(GetParam()));
    // Lets the windows be laid out without a display.
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    kind.setProcessEnvironment(umgebung);
    // Errors of the child go straight to this process's error output, while its standard output
    // stays readable for the loop below.
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same program again with a single test. The filter has to repeat that test's
    // suite and name, so they can only be renamed together.
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=PassendKind.AlleFensterBeideSprachen")});
    // Fails when the child does not start or needs more than two minutes.
    ASSERT_TRUE(kind.waitForFinished(120000));
    QStringList fehler;
    for (const QString& zeile : QString::fromUtf8(kind.readAllStandardOutput()).split(u'\n')) {
        // Keeps the findings and drops gtest's own lines; 14 is the length of the prefix with its
        // space.
        if (zeile.startsWith(QStringLiteral("ABGESCHNITTEN "))) fehler << zeile.mid(14);
    }
    EXPECT_TRUE(fehler.isEmpty()) << "bei " << GetParam() << ":\n"
                                  << fehler.join(u'\n').toStdString();
    // Catches failures that print no such line, for instance a failed EXPECT_TRUE in AlleFenster.
    EXPECT_EQ(kind.exitCode(), 0);
}

// Test names may not contain a dot, so "1.5" becomes P150.
std::string ProzentName(const ::testing::TestParamInfo<const char*>& massstab) {
    return "P" + std::to_string(static_cast<int>(std::stod(massstab.param) * 100));
}

INSTANTIATE_TEST_SUITE_P(Massstab, Passend, ::testing::Values("1", "1.5", "2"), ProzentName);

namespace {

// A dictionary that names entity 610025 and its first field as given.
std::string LexikonMit(const std::string& entitaet, const std::string& feld) {
    // Column 190004 is 90 wide here, enough for the name of 90 letters used below. Only the first
    // field gets a name.
    return Block("190008", {{"190003", 6}, {"190004", 90}, {"190005", 20}, {"190056", 3}},
                 {{"610025", entitaet, "", "deu"}}) +
           Block("190009", {{"190006", 8}, {"190004", 90}, {"190005", 20}, {"190056", 3}},
                 {{"00610105", feld, "", "deu"}});
}

class BaumBreiteTest : public TFensterTest {
  protected:
    void TearDown() override {
        // A dragged width outlives its window, so it is cleared here; otherwise it would fix the
        // pane in the next test as well.
        IniDatei().WriteString("Setup", "Baumbreite", "");
        TFensterTest::TearDown();
    }
    void MitNamen(const std::string& entitaet, const std::string& feld) {
        fenster->SetLexikon(std::make_shared<const TLexikon>(
            scratch.Write("lex.ads", LexikonMit(entitaet, feld)), PosixFileLayer()));
        // Field names are only in sight once their entity is expanded. The event loop then runs
        // before callers read the splitter.
        fenster->Felder()->expandAll();
        QTest::qWait(1);
        QCoreApplication::processEvents();
    }
    // Looks the splitter up in the current window on each call; without a horizontal one it
    // returns nullptr, which the tests assert against.
    [[nodiscard]] QSplitter* Teiler() const {
        for (QSplitter* s : fenster->findChildren<QSplitter*>())
            if (s->orientation() == Qt::Horizontal) return s;
        return nullptr;
    }
};

}  // namespace

TEST_F(BaumBreiteTest, DerBaumWirdSoBreitWieSeineNamenBisZurGrenze) {
    Oeffne(kDaten);
    QSplitter* teiler = Teiler();
    ASSERT_NE(teiler, nullptr);
    TTreeView* baum = fenster->Felder();
    // The width without a dictionary, against which the growth is measured.
    const int ohneNamen = teiler->sizes()[0];
    // Names that fit in two fifths of the window: all of them in sight.
    MitNamen("LP_BESTANDSMELDUNG", "LP_BETRIEBSNUMMER_DES_BETRIEBS");
    EXPECT_GT(teiler->sizes()[0], ohneNamen);
    EXPECT_GE(baum->width(), baum->InhaltsBreite());
    EXPECT_FALSE(baum->horizontalScrollBar()->isVisible());
    // A longer one: the pane stops at two fifths, the rest is scrolled to.
    MitNamen(std::string(90, 'W'), "KURZ");
    // The sizes of the panes do not include the handle, so it is taken off first. Of 1000 pixels
    // the tree may take 400; one pixel of rounding is allowed.
    const int gesamt = teiler->width() - teiler->handleWidth();
    EXPECT_NEAR(teiler->sizes()[0], gesamt * 2 / 5, 1);
    EXPECT_LT(baum->width(), baum->InhaltsBreite());
    EXPECT_TRUE(baum->horizontalScrollBar()->isVisible());
    const QModelIndex knoten = fenster->Baum()->EntitaetsKnoten(0);
    // The column is wider than the pane, so the long name can be scrolled to in full.
    EXPECT_GE(baum->visualRect(knoten).width(), baum->sizeHintForIndex(knoten).width());
}

TEST_F(BaumBreiteTest, EineGezogeneBreiteBleibtUndGiltFuerDasNaechsteFenster) {
    Oeffne(kDaten);
    QSplitter* teiler = Teiler();
    ASSERT_NE(teiler, nullptr);
    // Handle 1 lies between the first and the second pane; Qt keeps handle 0 hidden.
    QWidget* griff = teiler->handle(1);
    const int vorher = teiler->sizes()[0];
    // Pulls the handle 40 pixels to the right with real mouse events, because a drag by the user
    // is what has to stop the automatic width.
    QTest::mousePress(griff, Qt::LeftButton, {}, QPoint(1, 20));
    QTest::mouseMove(griff, QPoint(41, 20));
    QTest::mouseRelease(griff, Qt::LeftButton, {}, QPoint(41, 20));
    const int gezogen = teiler->sizes()[0];
    // Without a changed width the comparisons below would prove nothing.
    ASSERT_NE(gezogen, vorher);
    // Names no longer widen it, in this window or the next one.
    MitNamen("LP_BESTANDSVERAENDERUNG_MELDUNG", "LP_BETRIEBSNUMMER_DES_MELDENDEN_BETRIEBS");
    EXPECT_EQ(teiler->sizes()[0], gezogen);
    OeffnePfad(pfad);
    MitNamen("LP_BESTANDSVERAENDERUNG_MELDUNG", "LP_BETRIEBSNUMMER_DES_MELDENDEN_BETRIEBS");
    // Asks Teiler again, since the older pointer belongs to the window opened first.
    EXPECT_EQ(Teiler()->sizes()[0], gezogen);
}
