/*
 * Creates the viewer's widgets, stores them in the members of f_ and connects their signals, so
 * that what the user does ends in a command of TTalvoBetrachter. Baue is the entry and calls
 * BaueBaum before BaueRaster, which makes the tree the left part of the splitter. Both use
 * pruefung_, and BaueRaster also arbeit_, so the viewer must have created these first. Menu
 * entries go through Spaeter, which queues their commands. The tree's width comes from the
 * settings and, after a drag, goes back there through eventFilter.
 */
#include "Talvo_FensterAufbau.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "Orv_ini.h"
#include "PixelFont.h"
#include "TAnimate.h"
#include "TApplication.h"
#include "TIniFile.h"
#include "TMeldeLeiste.h"
#include "TTreeView.h"
#include "Talvo_Baum.h"
#include "Talvo_BaumBreite.h"
#include "Talvo_BefundModell.h"
#include "Talvo_Bereiche.h"
#include "Talvo_Bilder.h"
#include "Talvo_Fenster.h"
#include "Talvo_PruefAnsicht.h"
#include "Talvo_PruefSteuerung.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_ZeilenAnsicht.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

namespace {

const QString kFormSchrift = QStringLiteral("MS Sans Serif");
// The tree's width in pixels where the settings hold none.
constexpr int kBaumBreite = 129;

// Runs a menu command once the menu's own handling has returned: a command may
// open a dialog, and nothing may run its own event loop inside the handler of a
// menu that goes away meanwhile.
void Spaeter(QMenu* menu, const QString& text, QObject* ziel, std::function<void()> befehl,
             bool an = true) {
    // The queued call belongs to ziel, not to the menu: it still arrives when the menu and its
    // action are gone, since the closure owns its copy of befehl, and it is dropped if ziel is
    // destroyed first.
    QAction* a = menu->addAction(text);
    a->setEnabled(an);
    QObject::connect(
        a, &QAction::triggered, ziel, [befehl = std::move(befehl)] { RunHandler(befehl); },
        Qt::QueuedConnection);
}

}  // namespace

void TFensterAufbau::Baue(QWidget* client) {
    f_.setFont(PixelFont(kFormSchrift, 13));
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    f_.splitter_ = new QSplitter(Qt::Horizontal, client);
    f_.splitter_->setChildrenCollapsible(false);
    layout->addWidget(f_.splitter_);

    BaueBaum(f_.splitter_);
    auto* rechts = new QWidget(f_.splitter_);
    BaueRaster(rechts);
    // The list names widgets that BaueBaum and BaueRaster create, so this comes after both.
    new TBereichsWechsel(&f_, [&f = f_] {
        return QList<QWidget*>{f.tvFelder, f.Anzeige, f.zeilen_, f.suchLeiste_, f.pruefAnsicht_};
    });
    // Only the right part has a stretch factor: a wider window gives its extra room to the grid,
    // and the tree keeps its width.
    f_.splitter_->setStretchFactor(1, 1);
    // A missing entry reads as an empty text, for which kBaumBreite is the fallback. The width is
    // then held to at least 20: an entry of 200 stays 200, one of 5 becomes 20, so the tree cannot
    // start too narrow to be seen.
    const int breite = TextToIntDef(IniDatei().ReadString("Setup", "Baumbreite", ""), kBaumBreite);
    f_.splitter_->setSizes({std::max(breite, 20), 4000});
    new TBaumBreite(f_.splitter_, f_.tvFelder, kBaumBreite);
    // Written once the drag ends, not at every move of the mouse.
    f_.splitter_->handle(1)->installEventFilter(this);
    // Only notes that the width changed; eventFilter sees the button's release on handle(1), the
    // one between tree and grid, and does the writing.
    connect(f_.splitter_, &QSplitter::splitterMoved, this, [this] { baumBreiteNeu_ = true; });

    // Sits at a fixed place outside the layout. Being created after the splitter, it is stacked
    // above it and shows over the tree and grid.
    f_.anLesen = new TAnimate(client);
    f_.anLesen->setGeometry(240, 240, 80, 50);
    f_.anLesen->SetFrames(TalvoBilder::OrdnerSuche());
}

// Writes the tree's width when the mouse button is released after a drag. A mere click on the
// handle writes nothing, because baumBreiteNeu_ is then still false, and the event is passed on
// either way so that the splitter ends its drag as usual.
bool TFensterAufbau::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && baumBreiteNeu_) {
        baumBreiteNeu_ = false;
        RunHandler([this] {
            IniDatei().WriteString("Setup", "Baumbreite",
                                   IntToText(f_.splitter_->sizes().value(0)));
        });
    }
    return QObject::eventFilter(watched, event);
}

void TFensterAufbau::BaueBaum(QSplitter* splitter) {
    // The closures below capture f by reference, which binds them to the viewer and not to this
    // local name, so they stay valid after the method returns.
    TTalvoBetrachter& f = f_;
    f.baum_ = new TBaumModell(&f);
    // The tree, the grid and the view of the file's lines all get the address of the same marks,
    // so one check result serves all three.
    f.baum_->SetMarken(&f.pruefung_->Marken());
    TTreeView* baum = f.tvFelder = new TTreeView(splitter);
    baum->setAccessibleName(Tr("TTalvoBetrachter", "Entitäten und Felder"));
    baum->setModel(f.baum_);
    baum->setIndentation(19);
    baum->setFont(PixelFont(kFormSchrift, 11));
    baum->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(baum, &TTreeView::Change, &f, &TTalvoBetrachter::tvFelderChange);
    connect(baum, &QWidget::customContextMenuRequested, &f, [baum, &f](const QPoint& p) {
        QMenu menu;
        const QModelIndex node = baum->indexAt(p);
        // Taken as text now, since the command runs later, when the node may no longer be valid. A
        // click beside the nodes gives an invalid index, and copying is then disabled.
        const QString text = node.data().toString();
        Spaeter(
            &menu, Tr("TTalvoBetrachter", "Kopieren"), &f,
            [text] { QApplication::clipboard()->setText(text); }, node.isValid());
        menu.addSeparator();
        Spaeter(&menu, Tr("TTalvoBetrachter", "Alle aufklappen"), &f,
                [baum] { baum->expandAll(); });
        Spaeter(&menu, Tr("TTalvoBetrachter", "Alle zuklappen"), &f,
                [baum] { baum->collapseAll(); });
        // The position of the request is in the coordinates of the viewport, not of the tree
        // widget with its frame, so it is mapped from there.
        menu.exec(baum->viewport()->mapToGlobal(p));
    });
}

void TFensterAufbau::BaueRaster(QWidget* rechts) {
    TTalvoBetrachter& f = f_;
    auto* spalte = new QVBoxLayout(rechts);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    f.leiste_ = new TMeldeLeiste(rechts);
    spalte->addWidget(f.leiste_);
    // The grid with its find bar above, the report pane below.
    f.rasterSplitter_ = new QSplitter(Qt::Vertical, rechts);
    // Neither half can be dragged down to nothing; the report pane goes away only by being hidden.
    f.rasterSplitter_->setChildrenCollapsible(false);
    spalte->addWidget(f.rasterSplitter_, 1);
    auto* oben = new QWidget(f.rasterSplitter_);
    auto* raster = new QVBoxLayout(oben);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(0);
    TSichtGrid* grid = f.Anzeige = new TSichtGrid(f.sicht_, oben);
    grid->setAccessibleName(Tr("TTalvoBetrachter", "Werte"));
    grid->SetMarken(&f.pruefung_->Marken());
    grid->SetOnKopieren([&f](bool mitTiteln) { RunHandler([&] { f.Kopieren(mitTiteln); }); });
    // Grid, label and file lines share this place, each with stretch 1. A hidden widget takes no
    // room in the layout, so whichever is shown fills it.
    raster->addWidget(grid, 1);
    connect(grid, &TDrawGrid::AktuelleZelleGeaendert, &f, &TTalvoBetrachter::OrtGeaendert);
    connect(grid, &TTextGrid::KontextMenue, this, [this](QMenu* menu) { GridMenue(menu); });
    // A click on a column's title sorts by it, and so does Ctrl+Shift+S by the current one.
    connect(grid, &TDrawGrid::TitelGeklickt, &f, [&f](int col) {
        // Grid columns count the fields from 1 and Sortiere counts them from 0: a click on the
        // title of column 3 sorts by field 2.
        RunHandler([&] { f.Sortiere(static_cast<std::size_t>(col - 1), TSortWahl::Weiter); });
    });
    auto* sortieren = new QAction(grid);
    sortieren->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // The shortcut works only while the grid itself has the focus, so it does not act in the tree
    // or the find bar.
    sortieren->setShortcutContext(Qt::WidgetShortcut);
    grid->addAction(sortieren);
    connect(sortieren, &QAction::triggered, &f, [&f, grid] {
        RunHandler([&] {
            // Column 0 holds no field, so it is taken as the first one instead of giving -1, which
            // would turn into a huge std::size_t.
            f.Sortiere(static_cast<std::size_t>(std::max(grid->Col() - 1, 0)), TSortWahl::Weiter);
        });
    });
    // In place of the grid: why a file shows none, or the file's lines.
    f.ohneEntitaet_ = new QLabel(oben);
    f.ohneEntitaet_->setAlignment(Qt::AlignCenter);
    f.ohneEntitaet_->setWordWrap(true);
    f.ohneEntitaet_->hide();
    raster->addWidget(f.ohneEntitaet_, 1);
    TZeilenAnsicht* zeilen = f.zeilen_ = new TZeilenAnsicht(oben);
    zeilen->setAccessibleName(Tr("TTalvoBetrachter", "Zeilen der Datei"));
    zeilen->SetMarken(&f.pruefung_->Marken());
    zeilen->hide();
    raster->addWidget(zeilen, 1);
    connect(zeilen, &TDrawGrid::AktuelleZelleGeaendert, &f, &TTalvoBetrachter::OrtGeaendert);
    // The end of the count can change what Ort says of the line, although the current cell has not
    // moved.
    connect(zeilen, &TZeilenAnsicht::ZaehlenBeendet, &f, &TTalvoBetrachter::OrtGeaendert);
    // A search that waits for the count runs now.
    connect(zeilen, &TZeilenAnsicht::ZaehlenBeendet, f.arbeit_.get(), &TFensterArbeit::Nachsehen);
    // The menu comes from the grid with its own entries and these are added behind them. Sorting,
    // filter and statistics are left out, as they work on an entity's fields.
    connect(zeilen, &TTextGrid::KontextMenue, &f, [&f](QMenu* menu) {
        menu->addSeparator();
        Spaeter(menu, Tr("TTalvoBetrachter", "Suchen…"), &f, [&f] { f.ZeigeSuche(); });
        Spaeter(menu, Tr("TTalvoBetrachter", "Gehe zu Zeile…"), &f, [&f] { f.GeheZuDialog(); });
    });

    f.suchLeiste_ = new TSuchLeiste(oben);
    f.suchLeiste_->hide();
    raster->addWidget(f.suchLeiste_);

    TPruefAnsicht* bericht = f.pruefAnsicht_ = new TPruefAnsicht(f.rasterSplitter_);
    bericht->hide();
    // Extra height goes to the grid's half, so the report pane keeps its height when the window
    // grows.
    f.rasterSplitter_->setStretchFactor(0, 1);
    connect(bericht, &TPruefAnsicht::BefundGewaehlt, &f,
            [&f](const TBefund& befund) { RunHandler([&] { f.GeheZuBefund(befund); }); });
    connect(bericht, &TPruefAnsicht::SpeichernGewuenscht, &f,
            [&f] { RunHandler([&f] { f.BerichtSpeichern(); }); });
    // Without this the focus would be left to Qt when the pane hides; the keys go back to the
    // grid.
    connect(bericht, &TPruefAnsicht::Geschlossen, grid, [grid] { grid->setFocus(); });
    bericht->Modell()->SetKommentare(f.pruefung_->Kommentare());
    connect(f.suchLeiste_, &TSuchLeiste::Suchen, &f,
            [&f](bool vorwaerts) { RunHandler([&] { f.SucheWeiter(vorwaerts); }); });
    // The hit is then the grid's current cell, ready to be copied.
    connect(f.suchLeiste_, &TSuchLeiste::Geschlossen, grid, [grid] { grid->setFocus(); });
}

// Adds the viewer's commands to the grid's own menu. Which entries are enabled is decided afresh
// at each opening, from the entity, filter and sort order at that moment.
void TFensterAufbau::GridMenue(QMenu* menu) {
    TTalvoBetrachter& f = f_;
    TSichtGrid* grid = f.Anzeige;
    menu->addSeparator();
    const bool da = f.sicht_.HatEntitaet();
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Suchen…"), &f, [&f] { f.ZeigeSuche(); }, da);
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Filter…"), &f, [&f] { f.FilterDialog(); }, da);
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Filter aufheben"), &f, [&f] { f.FilterAufheben(); },
        f.Gefiltert());
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Gehe zu Zeile…"), &f, [&f] { f.GeheZuDialog(); }, da);
    menu->addSeparator();
    // The column under the mouse (its title too), else the current one.
    const QPoint p = grid->viewport()->mapFromGlobal(QCursor::pos());
    const TGridCoord z =
        grid->Layout().CellAt(p.x(), p.y(), grid->viewport()->width(), grid->viewport()->height());
    // With the mouse over grid column 3, X is 3 and spalte is 2. Over column 0 or outside the
    // viewport, as when the menu is opened by key, the current field is used instead.
    const int spalte = grid->viewport()->rect().contains(p) && z.X >= 1 ? z.X - 1 : grid->AktFeld();
    // spalte can be below 0 where there is no current field; the cast needs a value from 0 on.
    const auto sortFeld = static_cast<std::size_t>(std::max(spalte, 0));
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Aufsteigend sortieren"), &f,
        [&f, sortFeld] { f.Sortiere(sortFeld, TSortWahl::Auf); }, da);
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Absteigend sortieren"), &f,
        [&f, sortFeld] { f.Sortiere(sortFeld, TSortWahl::Ab); }, da);
    // Enabled by the sort order and not by da, since there is nothing to undo while the rows stand
    // as in the file.
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Reihenfolge der Datei"), &f,
        [&f, sortFeld] { f.Sortiere(sortFeld, TSortWahl::Datei); }, f.sicht_.Sortiert());
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Exportieren…"), &f, [&f] { f.Exportieren(); }, da);
    menu->addSeparator();
    // The test for spalte >= 0 matters because Feldstatistik takes a negative field as all fields,
    // which is what the next entry asks for with -1.
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Feldstatistik dieser Spalte…"), &f,
        [&f, spalte] { f.Feldstatistik(spalte); }, da && spalte >= 0);
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Feldstatistik aller Felder…"), &f,
        [&f] { f.Feldstatistik(-1); }, da);
}
