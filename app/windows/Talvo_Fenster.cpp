#include "Talvo_Fenster.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "Cp1252.h"
#include "Orv_ini.h"
#include "PixelFont.h"
#include "TAnimate.h"
#include "TApplication.h"
#include "TArbeiter.h"
#include "TIniFile.h"
#include "TMdiArea.h"
#include "TMeldeLeiste.h"
#include "TTreeView.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Baum.h"
#include "Talvo_BaumBreite.h"
#include "Talvo_BefundModell.h"
#include "Talvo_Bereiche.h"
#include "Talvo_Bilder.h"
#include "Talvo_Dialoge.h"
#include "Talvo_FensterBefehle.h"
#include "Talvo_FensterLesen.h"
#include "Talvo_Modell.h"
#include "Talvo_PruefAnsicht.h"
#include "Talvo_PruefSteuerung.h"
#include "Talvo_Schreiber.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_StatistikSteuerung.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenAnsicht.h"
#include "Talvo_ZeilenLeser.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

namespace {

const QString kFormSchrift = QStringLiteral("MS Sans Serif");
constexpr int kBaumBreite = 129;

// Runs a menu command once the menu's own handling has returned: a command may
// open a dialog, and nothing may run its own event loop inside the handler of a
// menu that goes away meanwhile.
void Spaeter(QMenu* menu, const QString& text, QObject* ziel, std::function<void()> befehl,
             bool an = true) {
    QAction* a = menu->addAction(text);
    a->setEnabled(an);
    QObject::connect(
        a, &QAction::triggered, ziel, [befehl = std::move(befehl)] { RunHandler(befehl); },
        Qt::QueuedConnection);
}

}  // namespace

TTalvoBetrachter::TTalvoBetrachter(TFileLayer& dateien, QWidget* parent)
    : QMdiSubWindow(parent),
      dateien_(dateien),
      lader_(new TDateiLader(dateien, this)),
      sicht_(*lader_->Modell(), nullptr),
      arbeit_(std::make_unique<TFensterArbeit>(*lader_, this)),
      befehle_(std::make_unique<TFensterBefehle>(*this)),
      pruefung_(std::make_unique<TPruefSteuerung>(*this)),
      statistik_(new TStatistikSteuerung(*this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(PixelFont(kFormSchrift, 13));
    auto* client = new QWidget(this);
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal, client);
    splitter_->setChildrenCollapsible(false);
    layout->addWidget(splitter_);

    createTree(splitter_);
    auto* rechts = new QWidget(splitter_);
    createGrid(rechts);
    new TBereichsWechsel(this, [this] {
        return QList<QWidget*>{tvFelder, Anzeige, zeilen_, suchLeiste_, pruefAnsicht_};
    });
    splitter_->setStretchFactor(1, 1);
    const int breite = TextToIntDef(IniDatei().ReadString("Setup", "Baumbreite", ""), kBaumBreite);
    splitter_->setSizes({std::max(breite, 20), 4000});
    new TBaumBreite(splitter_, tvFelder, kBaumBreite);
    // Written once the drag ends, not at every move of the mouse.
    splitter_->handle(1)->installEventFilter(this);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { baumBreiteNeu_ = true; });

    anLesen = new TAnimate(client);
    anLesen->setGeometry(240, 240, 80, 50);
    anLesen->SetFrames(TalvoBilder::OrdnerSuche());

    lader_->SetLeiste(leiste_);
    lesen_ = std::make_unique<TFensterLesen>(*this);

    connect(arbeit_.get(), &TFensterArbeit::Meldung, this, &TTalvoBetrachter::Meldung);
    connect(arbeit_.get(), &TFensterArbeit::Geaendert, this, [this] {
        if (!lader_->Laedt()) anLesen->Stop();
        emit ArbeitGeaendert();
    });

    setWidget(client);
    tvFelder->setFocus();
    connect(this, &QMdiSubWindow::aboutToActivate, this, &TTalvoBetrachter::Pruefe);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) Pruefe();
    });
}

TTalvoBetrachter::~TTalvoBetrachter() {
    // Work goes first: it reads the model; then the views, before the model
    // and the marks.
    arbeit_.reset();
    // Hidden while the view lives: hiding moves the focus, and the grid then
    // reads its current cell for a screen reader.
    hide();
    baum_->SetMarken(nullptr);
    Anzeige->SetMarken(nullptr);
    zeilen_->SetMarken(nullptr);
    baum_->SetModell(nullptr);
}

void TTalvoBetrachter::createTree(QSplitter* splitter) {
    baum_ = new TBaumModell(this);
    baum_->SetMarken(&pruefung_->Marken());
    tvFelder = new TTreeView(splitter);
    tvFelder->setAccessibleName(tr("Entitäten und Felder"));
    tvFelder->setModel(baum_);
    tvFelder->setIndentation(19);
    tvFelder->setFont(PixelFont(kFormSchrift, 11));
    tvFelder->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvFelder, &TTreeView::Change, this, &TTalvoBetrachter::tvFelderChange);
    connect(tvFelder, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu;
        const QModelIndex node = tvFelder->indexAt(p);
        const QString text = node.data().toString();
        Spaeter(
            &menu, Tr("TTalvoBetrachter", "Kopieren"), this,
            [text] { QApplication::clipboard()->setText(text); }, node.isValid());
        menu.addSeparator();
        Spaeter(&menu, Tr("TTalvoBetrachter", "Alle aufklappen"), this,
                [this] { tvFelder->expandAll(); });
        Spaeter(&menu, Tr("TTalvoBetrachter", "Alle zuklappen"), this,
                [this] { tvFelder->collapseAll(); });
        menu.exec(tvFelder->viewport()->mapToGlobal(p));
    });
}

void TTalvoBetrachter::createGrid(QWidget* rechts) {
    auto* spalte = new QVBoxLayout(rechts);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    leiste_ = new TMeldeLeiste(rechts);
    spalte->addWidget(leiste_);
    // The grid with its find bar above, the report pane below.
    rasterSplitter_ = new QSplitter(Qt::Vertical, rechts);
    rasterSplitter_->setChildrenCollapsible(false);
    spalte->addWidget(rasterSplitter_, 1);
    auto* oben = new QWidget(rasterSplitter_);
    auto* raster = new QVBoxLayout(oben);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(0);
    Anzeige = new TSichtGrid(sicht_, oben);
    Anzeige->setAccessibleName(tr("Werte"));
    Anzeige->SetMarken(&pruefung_->Marken());
    Anzeige->SetOnKopieren([this](bool mitTiteln) { RunHandler([&] { Kopieren(mitTiteln); }); });
    raster->addWidget(Anzeige, 1);
    connect(Anzeige, &TDrawGrid::AktuelleZelleGeaendert, this, &TTalvoBetrachter::OrtGeaendert);
    connect(Anzeige, &TTextGrid::KontextMenue, this, &TTalvoBetrachter::GridMenue);
    // A click on a column's title sorts by it, and so does Ctrl+Shift+S by the current one.
    connect(Anzeige, &TDrawGrid::TitelGeklickt, this, [this](int col) {
        RunHandler([&] { Sortiere(static_cast<std::size_t>(col - 1), TSortWahl::Weiter); });
    });
    auto* sortieren = new QAction(Anzeige);
    sortieren->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    sortieren->setShortcutContext(Qt::WidgetShortcut);
    Anzeige->addAction(sortieren);
    connect(sortieren, &QAction::triggered, this, [this] {
        RunHandler([&] {
            Sortiere(static_cast<std::size_t>(std::max(Anzeige->Col() - 1, 0)), TSortWahl::Weiter);
        });
    });
    // In place of the grid: why a file shows none, or the file's lines.
    ohneEntitaet_ = new QLabel(oben);
    ohneEntitaet_->setAlignment(Qt::AlignCenter);
    ohneEntitaet_->setWordWrap(true);
    ohneEntitaet_->hide();
    raster->addWidget(ohneEntitaet_, 1);
    zeilen_ = new TZeilenAnsicht(oben);
    zeilen_->setAccessibleName(tr("Zeilen der Datei"));
    zeilen_->SetMarken(&pruefung_->Marken());
    zeilen_->hide();
    raster->addWidget(zeilen_, 1);
    connect(zeilen_, &TDrawGrid::AktuelleZelleGeaendert, this, &TTalvoBetrachter::OrtGeaendert);
    connect(zeilen_, &TZeilenAnsicht::ZaehlenBeendet, this, &TTalvoBetrachter::OrtGeaendert);
    // A search that waits for the count runs now.
    connect(zeilen_, &TZeilenAnsicht::ZaehlenBeendet, arbeit_.get(), &TFensterArbeit::Nachsehen);
    connect(zeilen_, &TTextGrid::KontextMenue, this, [this](QMenu* menu) {
        menu->addSeparator();
        Spaeter(menu, Tr("TTalvoBetrachter", "Suchen…"), this, [this] { ZeigeSuche(); });
        Spaeter(menu, Tr("TTalvoBetrachter", "Gehe zu Zeile…"), this, [this] { GeheZuDialog(); });
    });

    suchLeiste_ = new TSuchLeiste(oben);
    suchLeiste_->hide();
    raster->addWidget(suchLeiste_);

    pruefAnsicht_ = new TPruefAnsicht(rasterSplitter_);
    pruefAnsicht_->hide();
    rasterSplitter_->setStretchFactor(0, 1);
    connect(pruefAnsicht_, &TPruefAnsicht::BefundGewaehlt, this,
            [this](const TBefund& befund) { RunHandler([&] { GeheZuBefund(befund); }); });
    connect(pruefAnsicht_, &TPruefAnsicht::SpeichernGewuenscht, this,
            [this] { RunHandler([this] { BerichtSpeichern(); }); });
    connect(pruefAnsicht_, &TPruefAnsicht::Geschlossen, Anzeige, [this] { Anzeige->setFocus(); });
    pruefAnsicht_->Modell()->SetKommentare(pruefung_->Kommentare());
    connect(suchLeiste_, &TSuchLeiste::Suchen, this,
            [this](bool vorwaerts) { RunHandler([&] { SucheWeiter(vorwaerts); }); });
    // The hit is then the grid's current cell, ready to be copied.
    connect(suchLeiste_, &TSuchLeiste::Geschlossen, Anzeige, [this] { Anzeige->setFocus(); });
}

void TTalvoBetrachter::GridMenue(QMenu* menu) {
    menu->addSeparator();
    const bool da = sicht_.HatEntitaet();
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Suchen…"), this, [this] { ZeigeSuche(); }, da);
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Filter…"), this, [this] { FilterDialog(); }, da);
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Filter aufheben"), this, [this] { FilterAufheben(); },
        Gefiltert());
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Gehe zu Zeile…"), this, [this] { GeheZuDialog(); }, da);
    menu->addSeparator();
    // The column under the mouse (its title too), else the current one.
    const QPoint p = Anzeige->viewport()->mapFromGlobal(QCursor::pos());
    const TGridCoord z = Anzeige->Layout().CellAt(p.x(), p.y(), Anzeige->viewport()->width(),
                                                  Anzeige->viewport()->height());
    const int spalte =
        Anzeige->viewport()->rect().contains(p) && z.X >= 1 ? z.X - 1 : Anzeige->AktFeld();
    const auto sortFeld = static_cast<std::size_t>(std::max(spalte, 0));
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Aufsteigend sortieren"), this,
        [this, sortFeld] { Sortiere(sortFeld, TSortWahl::Auf); }, da);
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Absteigend sortieren"), this,
        [this, sortFeld] { Sortiere(sortFeld, TSortWahl::Ab); }, da);
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Reihenfolge der Datei"), this,
        [this, sortFeld] { Sortiere(sortFeld, TSortWahl::Datei); }, sicht_.Sortiert());
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Exportieren…"), this, [this] { Exportieren(); }, da);
    menu->addSeparator();
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Feldstatistik dieser Spalte…"), this,
        [this, spalte] { Feldstatistik(spalte); }, da && spalte >= 0);
    Spaeter(
        menu, Tr("TTalvoBetrachter", "Feldstatistik aller Felder…"), this,
        [this] { Feldstatistik(-1); }, da);
}

bool TTalvoBetrachter::Feldstatistik(int feld) { return statistik_->Zeige(feld); }

void TTalvoBetrachter::SetTitel(const std::string& pfad) {
    titel_ = pfad;
    lader_->SetPfad(pfad);
    setWindowTitle(DecodeFileName(pfad));
}

void TTalvoBetrachter::SetLadePlaetze(std::shared_ptr<TLadePlaetze> plaetze) {
    lader_->SetLadePlaetze(std::move(plaetze));
}

const TAdisModell* TTalvoBetrachter::Modell() const { return lader_->Modell().get(); }

bool TTalvoBetrachter::Laedt() const { return lader_->Laedt(); }

bool TTalvoBetrachter::Arbeitet() const { return arbeit_->Laeuft(); }

int TTalvoBetrachter::AktEntitaet() const {
    return sicht_.HatEntitaet() ? static_cast<int>(sicht_.EntitaetsIndex()) : -1;
}

void TTalvoBetrachter::Stoppe() { arbeit_->Stoppe(); }

bool TTalvoBetrachter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && baumBreiteNeu_) {
        baumBreiteNeu_ = false;
        RunHandler([this] {
            IniDatei().WriteString("Setup", "Baumbreite", IntToText(splitter_->sizes().value(0)));
        });
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

bool TTalvoBetrachter::Starte(TFensterArbeit::TArt art, const QString& was,
                              TFensterArbeit::TWerk werk, TFensterArbeit::TFertig fertig) {
    return arbeit_->Starte(art, was, std::move(werk), std::move(fertig));
}

bool TTalvoBetrachter::WarteAufLaden(TFensterArbeit::TArt art, const QString& was,
                                     std::function<void()> befehl) {
    return arbeit_->Warte(art, was, std::move(befehl));
}

TEntitaetsSicht TTalvoBetrachter::SichtFuerArbeit() const {
    return TEntitaetsSicht(sicht_, lader_->Modell()->NeuerLeser());
}

TSichtBereich TTalvoBetrachter::Auswahl() const {
    const TGridRect sel = Anzeige->Selection();
    TSichtBereich b;
    b.ersteZeile = static_cast<std::size_t>(std::max(sel.Top - 1, 0));
    b.zeilen =
        sel.Bottom >= 1 ? static_cast<std::size_t>(sel.Bottom - std::max(sel.Top, 1) + 1) : 0;
    b.erstesFeld = static_cast<std::size_t>(std::max(sel.Left - 1, 0));
    b.felder = sel.Right >= 1 ? static_cast<std::size_t>(sel.Right - std::max(sel.Left, 1) + 1) : 0;
    return b;
}

void TTalvoBetrachter::LadeDatei() { lesen_->LadeDatei(); }

void TTalvoBetrachter::NeuLaden() { lesen_->NeuLaden(); }

void TTalvoBetrachter::tvFelderChange(const QModelIndex& node) {
    const int entitaet = TBaumModell::EntitaetVon(node);
    if (entitaet < 0 || entitaet == AktEntitaet()) return;
    ZeigeEntitaet(entitaet);
}

void TTalvoBetrachter::ZeigeEntitaet(int entitaet) {
    // A search or filter of the entity shown before stops and says so; the
    // file's work goes on.
    arbeit_->Abloesen(TFensterArbeit::TArt::Entitaet);
    sicht_.Zeige(static_cast<std::size_t>(entitaet));
    pruefung_->Marken().Zeige(entitaet);
    befehle_->FilterVergessen();
    ZeigeSpalten();
    ZeigeZeilen(1);
}

void TTalvoBetrachter::ZeigeSpalten() {
    Anzeige->ZeigeSpalten();
    // The find bar and the status bar name the columns as the grid does.
    QStringList spalten;
    for (std::size_t i = 0; sicht_.HatEntitaet() && i < sicht_.Felder().size(); ++i)
        spalten << sicht_.SpaltenName(i);
    suchLeiste_->SetSpalten(zeilenModus_ ? QStringList() : spalten);
    zeilen_->SetZeichensatz(Zeichensatz());
    suchLeiste_->SetAufbereitet(Aufbereitet());
    emit OrtGeaendert();
}

void TTalvoBetrachter::ZeigeZeilen(int row) {
    Anzeige->ZeigeZeilen(row);
    emit OrtGeaendert();
}

void TTalvoBetrachter::SetUnterstrich(bool value) {
    if (value == Unterstrich()) return;
    sicht_.SetUnterstrich(value);
    Anzeige->Invalidate();
    zeilen_->SetUnterstrich(value);
}

void TTalvoBetrachter::SetLexikon(std::shared_ptr<const TLexikon> lexikon,
                                  TBerichtLexikon herkunft) {
    lexikon_ = std::move(lexikon);
    lexikonHerkunft_ = std::move(herkunft);
    sicht_.SetLexikon(lexikon_);
    baum_->SetLexikon(lexikon_);
    pruefAnsicht_->SetLexikon(lexikon_);
    ZeigeSpalten();
}

void TTalvoBetrachter::SetAufbereitet(bool value) {
    if (value == Aufbereitet()) return;
    sicht_.SetAufbereitet(value);
    ZeigeSpalten();
}

void TTalvoBetrachter::SetZeichensatzWahl(std::optional<TZeichensatz> wahl) {
    zeichensatzWahl_ = wahl;
    sicht_.SetZeichensatz(wahl.value_or(lader_->Modell()->Stand().zeichensatz));
    pruefAnsicht_->SetZeichensatz(Zeichensatz());
    ZeigeSpalten();
}

void TTalvoBetrachter::Pruefe() { lader_->Pruefe(); }

void TTalvoBetrachter::closeEvent(QCloseEvent* event) {
    // Closing stops what runs; the window waits for it as it goes.
    Stoppe();
    // Closing releases the window instead of minimizing it.
    TMdiArea::SetClosing(this, true);
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted()) TMdiArea::SetClosing(this, false);
}

QStringList TTalvoBetrachter::Ort() const {
    if (zeilenModus_) return ZeilenOrt();
    if (!sicht_.HatEntitaet()) return {};
    QStringList teile = sicht_.Ort(Anzeige->AktZeile(), Anzeige->AktFeld());
    // Where a folder chooses by the file's header, the dictionary that serves
    // is named, also the loaded one where the folder has none for the file.
    if (lexikon_ && (lexikonHerkunft_.Gewaehlt || !lexikonHerkunft_.Ordner.empty()))
        teile << Tr("TTalvoBetrachter", "Datenlexikon ") +
                     QFileInfo(DecodeFileName(lexikonHerkunft_.Pfad)).fileName();
    return teile;
}

const TPruefMarken& TTalvoBetrachter::Marken() const { return pruefung_->Marken(); }

bool TTalvoBetrachter::Pruefen() { return pruefung_->Pruefen(); }

QString TTalvoBetrachter::GeheZuBefund(const TBefund& befund) {
    return pruefung_->GeheZuBefund(befund);
}

void TTalvoBetrachter::BerichtSpeichern() { pruefung_->BerichtSpeichern(); }

QString TTalvoBetrachter::SpeichereBericht(const std::string& pfad, TBerichtFormat format) {
    return pruefung_->SpeichereBericht(pfad, format);
}

void TTalvoBetrachter::ZeigeSuche() { befehle_->ZeigeSuche(); }

bool TTalvoBetrachter::SucheWeiter(bool vorwaerts) { return befehle_->SucheWeiter(vorwaerts); }

void TTalvoBetrachter::FilterDialog() { befehle_->FilterDialog(); }

bool TTalvoBetrachter::FilterHinzu(std::size_t feld, const QString& text, bool gleich,
                                   bool grossKlein, bool roh) {
    return befehle_->FilterHinzu(feld, text, gleich, grossKlein, roh);
}

QString TTalvoBetrachter::FilterNach(std::size_t feld, TFilterVergleich art, const QString& text,
                                     const QString& bis, bool grossKlein, bool roh) {
    return befehle_->FilterNach(feld, art, text, bis, grossKlein, roh);
}

bool TTalvoBetrachter::FilterBedingung(TFilterBedingung bedingung, const QString& beschreibung) {
    return befehle_->FilterBedingung(std::move(bedingung), beschreibung, false);
}

void TTalvoBetrachter::FilterAufheben() { befehle_->FilterAufheben(); }

const QStringList& TTalvoBetrachter::FilterTexte() const { return befehle_->FilterTexte(); }

void TTalvoBetrachter::GeheZuDialog() { befehle_->GeheZuDialog(); }

QString TTalvoBetrachter::GeheZu(std::uint64_t nr, bool dateiZeile) {
    return befehle_->GeheZu(nr, dateiZeile);
}

bool TTalvoBetrachter::Sortiere(std::size_t feld, TSortWahl wahl) {
    return befehle_->Sortieren(feld, wahl);
}

void TTalvoBetrachter::Exportieren() { befehle_->Exportieren(); }

QString TTalvoBetrachter::ExportiereNach(const std::string& pfad, bool json, bool nurAuswahl) {
    return befehle_->ExportiereNach(pfad, json, nurAuswahl);
}

void TTalvoBetrachter::Kopieren(bool mitSpaltentiteln) { befehle_->Kopieren(mitSpaltentiteln); }
