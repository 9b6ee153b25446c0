#include "Talvo_Fenster.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "Cp1252.h"
#include "EInOutError.h"
#include "Orv_grid.h"
#include "Orv_ini.h"
#include "PixelFont.h"
#include "TAnimate.h"
#include "TApplication.h"
#include "TArbeit.h"
#include "TIniFile.h"
#include "TMdiArea.h"
#include "TMeldeLeiste.h"
#include "TTreeView.h"
#include "Talvo_Aufbereitung.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Baum.h"
#include "Talvo_Bilder.h"
#include "Talvo_Dialoge.h"
#include "Talvo_FeldText.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Lexikonanzeige.h"
#include "Talvo_Modell.h"
#include "Talvo_Schreiber.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_ZeilenLeser.h"
#include "TextRoutines.h"

namespace {

const QString kFormSchrift = QStringLiteral("MS Sans Serif");
constexpr int kBaumBreite = 129;

// Cells in a font whose digits, capitals and "_" are equally wide, so that a
// value that fills its field always shows whole.
QFont ZellSchrift() {
    QFont font = PixelFont(QStringLiteral("DejaVu Sans Mono"), 11);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

bool IstEingabe(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
            return true;
        default:
            return false;
    }
}

}  // namespace

TTalvoBetrachter::TTalvoBetrachter(TFileLayer& dateien, QWidget* parent)
    : QMdiSubWindow(parent), dateien_(dateien) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(PixelFont(kFormSchrift, 13));
    auto* client = new QWidget(this);
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, client);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);

    createTree(splitter);
    auto* rechts = new QWidget(splitter);
    createGrid(rechts);
    splitter->setStretchFactor(1, 1);
    const int breite = TextToIntDef(IniDatei().ReadString("Setup", "Baumbreite", ""), kBaumBreite);
    splitter->setSizes({std::max(breite, 20), 4000});
    connect(splitter, &QSplitter::splitterMoved, this, [this, splitter] {
        RunHandler([&] {
            IniDatei().WriteString("Setup", "Baumbreite", IntToText(splitter->sizes().value(0)));
        });
    });

    anLesen = new TAnimate(client);
    anLesen->setGeometry(240, 240, 80, 50);
    anLesen->SetFrames(TalvoBilder::OrdnerSuche());

    neuLaden_ = new QAction(QStringLiteral("Neu laden"), this);
    connect(neuLaden_, &QAction::triggered, this, [this] { RunHandler([this] { NeuLaden(); }); });
    mitLf_ = new QAction(QStringLiteral("Mit LF-Zeilenenden lesen"), this);
    connect(mitLf_, &QAction::triggered, this, [this] {
        lfEndetZeile_ = true;
        RunHandler([this] { NeuLaden(); });
    });

    setWidget(client);
    tvFelder->setFocus();
    connect(&waechter_, &QFileSystemWatcher::fileChanged, this, [this] { Pruefe(); });
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] { Pruefe(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) Pruefe();
    });
}

TTalvoBetrachter::~TTalvoBetrachter() {
    // The views go before the model they show.
    baum_->SetModell(nullptr);
}

void TTalvoBetrachter::createTree(QSplitter* splitter) {
    baum_ = new TBaumModell(this);
    tvFelder = new TTreeView(splitter);
    tvFelder->setModel(baum_);
    tvFelder->setIndentation(19);
    tvFelder->setFont(PixelFont(kFormSchrift, 11));
    tvFelder->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvFelder, &TTreeView::Change, this, &TTalvoBetrachter::tvFelderChange);
    connect(tvFelder, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu;
        const QModelIndex node = tvFelder->indexAt(p);
        menu.addAction(QStringLiteral("Kopieren"), this,
                       [node] { QApplication::clipboard()->setText(node.data().toString()); })
            ->setEnabled(node.isValid());
        menu.addSeparator();
        menu.addAction(QStringLiteral("Alle aufklappen"), tvFelder, &QTreeView::expandAll);
        menu.addAction(QStringLiteral("Alle zuklappen"), tvFelder, &QTreeView::collapseAll);
        menu.exec(tvFelder->viewport()->mapToGlobal(p));
    });
}

void TTalvoBetrachter::createGrid(QWidget* rechts) {
    auto* spalte = new QVBoxLayout(rechts);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    leiste_ = new TMeldeLeiste(rechts);
    spalte->addWidget(leiste_);
    Anzeige = new TTextGrid(rechts);
    Anzeige->setFont(ZellSchrift());
    Anzeige->SetColCount(2);
    Anzeige->SetRowCount(2);
    Anzeige->SetFixedCols(1);
    Anzeige->SetFixedRows(1);
    Anzeige->SetDefaultColWidth(40);
    Anzeige->SetDefaultRowHeight(18);
    Anzeige->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                        goRangeSelect | goColSizing);
    Anzeige->SetAusrichtung(hLeft);
    Anzeige->SetDeltaX(5);
    Anzeige->SetOnGetText([this](int col, int row, std::string& value, THAusrichtung& a, int& d) {
        AnzeigeGetText(col, row, value, a, d);
    });
    Anzeige->SetOnGetHint([this](int col, int row) { return Hinweis(col, row); });
    // Copies carry the values as they are shown, blanks as they are.
    Anzeige->SetOnGetCopyText([this](int col, int row, std::string& value) {
        THAusrichtung a = hLeft;
        ZellText(col, row, value, a, false);
    });
    spalte->addWidget(Anzeige, 1);
    connect(Anzeige, &TDrawGrid::AktuelleZelleGeaendert, this, &TTalvoBetrachter::OrtGeaendert);
    connect(Anzeige, &TTextGrid::KontextMenue, this, &TTalvoBetrachter::GridMenue);

    suchLeiste_ = new TSuchLeiste(rechts);
    suchLeiste_->hide();
    spalte->addWidget(suchLeiste_);
    connect(suchLeiste_, &TSuchLeiste::Suchen, this,
            [this](bool vorwaerts) { RunHandler([&] { SucheWeiter(vorwaerts); }); });
    // The hit is then the grid's current cell, ready to be copied.
    connect(suchLeiste_, &TSuchLeiste::Geschlossen, Anzeige, [this] { Anzeige->setFocus(); });
}

void TTalvoBetrachter::GridMenue(QMenu* menu) {
    menu->addSeparator();
    const bool da = entitaet_ != nullptr;
    menu->addAction(QStringLiteral("Suchen…"), this, [this] { ZeigeSuche(); })->setEnabled(da);
    menu->addAction(QStringLiteral("Filter…"), this,
                    [this] { RunHandler([this] { FilterDialog(); }); })
        ->setEnabled(da);
    menu->addAction(QStringLiteral("Filter aufheben"), this, [this] { FilterAufheben(); })
        ->setEnabled(gefiltert_);
    menu->addAction(QStringLiteral("Gehe zu Zeile…"), this, [this] { GeheZuDialog(); })
        ->setEnabled(da);
    menu->addAction(QStringLiteral("Exportieren…"), this,
                    [this] { RunHandler([this] { Exportieren(); }); })
        ->setEnabled(da);
}

void TTalvoBetrachter::SetTitel(const std::string& pfad) {
    titel_ = pfad;
    setWindowTitle(DecodeFileName(pfad));
}

void TTalvoBetrachter::LadeDatei() {
    modell_ = std::make_unique<TAdisModell>();
    baum_->SetModell(modell_.get());
    FAktEntitaet = -1;
    entitaet_ = nullptr;
    felder_.clear();
    items_.clear();
    titel_texte_.clear();
    gefiltert_ = false;
    std::vector<std::uint32_t>().swap(filter_);
    filterTexte_.clear();
    emit OrtGeaendert();
    fehlerGezeigt_ = abbrechen_ = abgebrochen_ = lfOhneCr_ = false;
    leiste_->Verbirg();
    Anzeige->SetColCount(2);
    Anzeige->SetRowCount(2);
    Anzeige->Invalidate();

    anLesen->raise();
    anLesen->Start();
    laedt_ = true;
    QElapsedTimer pause;
    pause.start();
    TArbeit arbeit;
    TLeseOptionen optionen;
    optionen.lfEndetZeile = lfEndetZeile_;
    optionen.arbeit = &arbeit;
    modell_->SetBeiBlock([this, &pause, &arbeit] {
        if (pause.elapsed() >= 30) {
            baum_->Nachziehen();
            QCoreApplication::processEvents();
            pause.restart();
        }
        if (abbrechen_) arbeit.Stoppe();
    });
    const std::exception_ptr fehler = Blockierend([&] {
        const TLeseErgebnis ergebnis = modell_->Lies(titel_, dateien_, optionen);
        abgebrochen_ = ergebnis.abgebrochen;
        lfOhneCr_ = ergebnis.lfOhneCr;
    });
    laedt_ = false;
    anLesen->Stop();
    baum_->Nachziehen();

    if (TZeilenLeser* leser = modell_->Leser()) {
        leser->SetBeiStoerung([this] { QTimer::singleShot(0, this, [this] { Stoerung(); }); });
        if (!waechter_.files().isEmpty()) waechter_.removePaths(waechter_.files());
        waechter_.addPath(DecodeFileName(titel_));
        leser->Pruefe();
    }
    if (modell_->Anzahl() > 0) {
        const QModelIndex erste = baum_->EntitaetsKnoten(0);
        if (tvFelder->currentIndex() == erste) {
            ZeigeEntitaet(0);
        } else {
            tvFelder->setCurrentIndex(erste);
        }
    }
    ZeigeZustand();
    if (schliessenNachLaden_) QTimer::singleShot(0, this, &QWidget::close);
    if (fehler) std::rethrow_exception(fehler);
}

void TTalvoBetrachter::NeuLaden() {
    if (laedt_) return;
    const QModelIndex knoten = tvFelder->currentIndex();
    const int entitaet = TBaumModell::EntitaetVon(knoten);
    const int feld = knoten.isValid() && knoten.parent().isValid() ? knoten.row() : -1;
    const int zeile = Anzeige->Row(), spalte = Anzeige->Col();
    std::exception_ptr fehler;
    try {
        LadeDatei();
    } catch (...) {
        fehler = std::current_exception();
    }
    if (entitaet >= 0 && entitaet < static_cast<int>(modell_->Anzahl())) {
        const QModelIndex e = baum_->EntitaetsKnoten(entitaet);
        const QModelIndex f = feld >= 0 ? baum_->index(feld, 0, e) : QModelIndex();
        tvFelder->setCurrentIndex(f.isValid() ? f : e);
        if (zeile < Anzeige->RowCount()) Anzeige->SetRow(zeile);
        if (spalte < Anzeige->ColCount()) Anzeige->SetCol(spalte);
    }
    if (fehler) std::rethrow_exception(fehler);
}

bool TTalvoBetrachter::eventFilter(QObject* watched, QEvent* event) {
    if ((laedt_ || arbeitet_) && IstEingabe(event)) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            abbrechen_ = true;
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void TTalvoBetrachter::SetUnterstrich(bool value) {
    if (value == FUnterstrich) return;
    FUnterstrich = value;
    Anzeige->Invalidate();
}

void TTalvoBetrachter::Pruefe() {
    if (laedt_ || !modell_ || !modell_->Leser()) return;
    const auto vorher = modell_->Leser()->GetZustand();
    if (modell_->Leser()->Pruefe() != vorher) ZeigeZustand();
}

void TTalvoBetrachter::Stoerung() {
    ZeigeZustand();
    const TZeilenLeser* leser = modell_ ? modell_->Leser() : nullptr;
    if (leser && leser->GetZustand() == TZeilenLeser::Zustand::Fehler && !fehlerGezeigt_) {
        fehlerGezeigt_ = true;
        HandleException(std::runtime_error(leser->Fehlertext()), DecodeFileName(titel_));
    }
}

void TTalvoBetrachter::ZeigeZustand() {
    const TZeilenLeser* leser = modell_ ? modell_->Leser() : nullptr;
    const auto zustand = leser ? leser->GetZustand() : TZeilenLeser::Zustand::Gut;
    // Cells that cannot be read any more must not look like empty values.
    QPalette p = Anzeige->palette();
    p.setColor(QPalette::Base, leser && !leser->Lesbar()
                                   ? QApplication::palette().color(QPalette::Window)
                                   : QApplication::palette().color(QPalette::Base));
    Anzeige->setPalette(p);
    Anzeige->Invalidate();
    switch (zustand) {
        case TZeilenLeser::Zustand::Geaendert:
            leiste_->Zeige(QStringLiteral("Die Datei wurde nach dem Laden geändert. "
                                          "Ihre Werte werden nicht mehr angezeigt."),
                           {neuLaden_});
            return;
        case TZeilenLeser::Zustand::Ersetzt:
            leiste_->Zeige(QStringLiteral("Die Datei wurde nach dem Laden geändert (ersetzt "
                                          "oder gelöscht). Angezeigt wird der geladene Inhalt."),
                           {neuLaden_});
            return;
        case TZeilenLeser::Zustand::Fehler:
            leiste_->Zeige(QStringLiteral("Die Datei kann nicht mehr gelesen werden: ") +
                               QString::fromStdString(leser->Fehlertext()),
                           {neuLaden_});
            return;
        case TZeilenLeser::Zustand::Gut:
            break;
    }
    if (abgebrochen_) {
        leiste_->Zeige(QStringLiteral("Laden abgebrochen"), {neuLaden_});
    } else if (lfOhneCr_) {
        leiste_->Zeige(QStringLiteral("Die Datei hat Zeilenenden ohne CR (LF) und wurde als "
                                      "eine Zeile gelesen."),
                       {mitLf_});
    } else if (leser && modell_->Anzahl() == 0) {
        leiste_->Zeige(QStringLiteral("Keine ADIS-Daten gefunden"));
    } else {
        leiste_->Verbirg();
    }
}

void TTalvoBetrachter::tvFelderChange(const QModelIndex& node) {
    // During a load the entity is not complete yet; the load shows it at the end.
    if (laedt_) return;
    const int entitaet = TBaumModell::EntitaetVon(node);
    if (entitaet < 0 || entitaet == FAktEntitaet) return;
    ZeigeEntitaet(entitaet);
}

void TTalvoBetrachter::ZeigeEntitaet(int entitaet) {
    const TEntitaet& e = modell_->Entitaet(static_cast<std::size_t>(entitaet));
    const auto felder = modell_->Felder(e);
    const int fields = static_cast<int>(std::min<std::size_t>(felder.size(), INT_MAX - 1));
    Anzeige->SetColCount(fields + 1);
    // An entity without fields leaves only column 0, which then cannot stay
    // fixed; fix it again as soon as there are fields, so the row numbers do
    // not scroll away or get selected like data.
    if (fields > 0 && Anzeige->FixedCols() == 0) Anzeige->SetFixedCols(1);
    const std::size_t lines = std::min<std::size_t>(e.Zeilen, INT_MAX - 1);
    Anzeige->SetRowCount(lines == 0 ? 2 : static_cast<int>(lines) + 1);
    FAktEntitaet = entitaet;
    entitaet_ = &e;
    felder_.clear();
    gefiltert_ = false;
    std::vector<std::uint32_t>().swap(filter_);
    filterTexte_.clear();

    // The widest of "_", digits and capitals: a value that fills its field
    // shows whole whatever font stands in.
    int einheit = 0;
    for (const char c : std::string_view("_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        einheit = std::max(einheit, Anzeige->TextWidth(std::string_view(&c, 1)));
    // Column 0 fits the largest row number.
    const int nummer = Anzeige->TextWidth(IntToText(std::max<std::int64_t>(1, lines)));
    std::vector<int> breiten(static_cast<std::size_t>(fields) + 1);
    breiten[0] = std::max(Anzeige->DefaultColWidth(), nummer + 2 * Anzeige->DeltaX());
    for (int i = 0; i < fields; ++i) {
        const TAnzeigeObj& feld = felder[static_cast<std::size_t>(i)];
        felder_.push_back(&feld);
        breiten[static_cast<std::size_t>(i) + 1] = einheit * (std::max(feld.Laenge, 6) + 1) + 10;
    }
    Anzeige->SetColWidths(breiten);
    if (Anzeige->Row() != 1) Anzeige->SetRow(1);
    ZeigeTitel();
}

void TTalvoBetrachter::AnzeigeGetText(int col, int row, std::string& value,
                                      THAusrichtung& ausrichtung, int&) const {
    ZellText(col, row, value, ausrichtung, FUnterstrich);
}

void TTalvoBetrachter::ZellText(int col, int row, std::string& value, THAusrichtung& ausrichtung,
                                bool unterstrich) const {
    if (!entitaet_) return;
    // Filtered rows keep their value line's number.
    const TZeilenSicht sicht = Sicht();
    const auto r = static_cast<std::size_t>(row - 1);
    if (col == 0) {
        if (row > 0 && !gefiltert_) value = IntToText(row);
        if (row > 0 && gefiltert_ && r < filter_.size())
            value = IntToText(static_cast<std::int64_t>(filter_[r]) + 1);
        ausrichtung = hRight;
    } else if (row == 0) {
        const auto f = static_cast<std::size_t>(col - 1);
        value = titel_texte_.empty() ? felder_[f]->Nummer : titel_texte_[f];
        ausrichtung = hCenter;
    } else if (r < sicht.Anzahl()) {
        const auto f = static_cast<std::size_t>(col - 1);
        const std::string_view zeile = modell_->Zeile(*entitaet_, sicht.Zeile(r));
        if (!aufbereitet_) {
            FeldText(zeile, *felder_[f], unterstrich, value);
            return;
        }
        FeldText(zeile, *felder_[f], false, roh_);
        const TAufbereitet a =
            Aufbereiten(roh_, *felder_[f], items_[f], TAufbereitungsZiel::Anzeige, value);
        if (!a.Gueltig()) Anzeige->MarkiereZelle();
        if (unterstrich) std::replace(value.begin(), value.end(), ' ', '_');
    }
}

QString TTalvoBetrachter::Hinweis(int col, int row) const {
    if (!entitaet_ || col < 1) return {};
    const auto f = static_cast<std::size_t>(col - 1);
    if (row == 0) return SpaltenHinweis(entitaet_->Nummer, *felder_[f], lexikon_.get());
    const TZeilenSicht sicht = Sicht();
    const auto r = static_cast<std::size_t>(row - 1);
    if (!aufbereitet_ || r >= sicht.Anzahl()) return {};
    FeldText(modell_->Zeile(*entitaet_, sicht.Zeile(r)), *felder_[f], false, roh_);
    std::string text;
    const TAufbereitet a =
        Aufbereiten(roh_, *felder_[f], items_[f], TAufbereitungsZiel::Anzeige, text);
    if (a.Gueltig()) return {};
    return QString::fromUtf8(a.Fehler.data(), static_cast<qsizetype>(a.Fehler.size())) +
           QStringLiteral(": ") + DecodeCp1252(roh_);
}

void TTalvoBetrachter::SetLexikon(std::shared_ptr<const TLexikon> lexikon) {
    lexikon_ = std::move(lexikon);
    baum_->SetLexikon(lexikon_.get());
    ZeigeTitel();
}

void TTalvoBetrachter::SetAufbereitet(bool value) {
    if (value == aufbereitet_) return;
    aufbereitet_ = value;
    Anzeige->Invalidate();
}

void TTalvoBetrachter::ZeigeTitel() {
    items_.assign(felder_.size(), nullptr);
    titel_texte_.clear();
    if (lexikon_) {
        for (std::size_t f = 0; f < felder_.size(); ++f) {
            items_[f] = lexikon_->Item(felder_[f]->Nummer);
            titel_texte_.push_back(SpaltenTitelText(*felder_[f], lexikon_.get()));
        }
    }
    // Names go under the numbers; the columns keep their widths.
    const int zeilen = lexikon_ ? 2 : 1;
    Anzeige->SetTitelZeilen(zeilen);
    if (Anzeige->FixedRows() > 0)
        Anzeige->SetRowHeights(0, zeilen * (Anzeige->DefaultRowHeight() - 1) + 1);
    Anzeige->Invalidate();
    // The find bar and the status bar name the columns the same way.
    QStringList spalten;
    for (std::size_t i = 0; i < felder_.size(); ++i) spalten << SpaltenName(i);
    suchLeiste_->SetSpalten(spalten);
    emit OrtGeaendert();
}

void TTalvoBetrachter::closeEvent(QCloseEvent* event) {
    if (laedt_ || arbeitet_) {
        // Stops the reading; the window closes once it has unwound.
        abbrechen_ = schliessenNachLaden_ = true;
        event->ignore();
        return;
    }
    // Closing releases the window instead of minimizing it.
    TMdiArea::SetClosing(this, true);
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted()) TMdiArea::SetClosing(this, false);
}

TZeilenSicht TTalvoBetrachter::Sicht() const {
    return {entitaet_, gefiltert_ ? &filter_ : nullptr};
}

QString TTalvoBetrachter::EntitaetsName(const TEntitaet& e) const {
    return EntitaetsKnotenText(e.Nummer, lexikon_.get());
}

QString TTalvoBetrachter::SpaltenName(std::size_t feld) const {
    if (feld >= felder_.size()) return {};
    QString name = DecodeCp1252(felder_[feld]->Nummer);
    const TLexItem* item = feld < items_.size() ? items_[feld] : nullptr;
    if (item && !item->Name.empty()) name += QStringLiteral("  ") + DecodeCp1252(item->Name);
    return name;
}

QStringList TTalvoBetrachter::Ort() {
    QStringList teile;
    if (!entitaet_ || laedt_) return teile;
    const TEntitaet& e = *entitaet_;
    teile << QStringLiteral("Entität ") + EntitaetsName(e);
    const TZeilenSicht sicht = Sicht();
    const auto r = static_cast<std::size_t>(std::max(Anzeige->Row() - 1, 0));
    if (r < sicht.Anzahl()) {
        const std::size_t zeile = sicht.Zeile(r);
        teile << QStringLiteral("Zeile %1 von %2").arg(Tausender(zeile + 1), Tausender(e.Zeilen));
        if (Anzeige->Col() >= 1) teile << QStringLiteral("Feld ") + SpaltenName(Anzeige->Col() - 1);
        // At most 1023 lines are counted to get there.
        if (const std::uint64_t nr = modell_->DateiZeile(e, zeile); nr > 0)
            teile << QStringLiteral("Dateizeile ") + Tausender(nr);
    } else {
        teile << QStringLiteral("%1 Zeilen").arg(Tausender(e.Zeilen));
    }
    if (gefiltert_)
        teile << QStringLiteral("Filter: %1 von %2 Zeilen")
                     .arg(Tausender(filter_.size()), Tausender(e.Zeilen));
    return teile;
}

std::exception_ptr TTalvoBetrachter::Blockierend(const std::function<void()>& job) {
    // The window stays alive meanwhile: the job's progress lets paint and
    // timer events through, user input is dropped, Esc or closing stops it.
    abbrechen_ = false;
    qApp->installEventFilter(this);
    std::exception_ptr fehler;
    try {
        job();
    } catch (const std::bad_alloc&) {
        fehler = std::make_exception_ptr(EInOutError::OutOfMemory());
    } catch (...) {
        fehler = std::current_exception();
    }
    // Input that came in meanwhile goes with the filter, not after it.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    return fehler;
}

void TTalvoBetrachter::Arbeite(const QString& was,
                               const std::function<void(const TSuchFortschritt&)>& job) {
    arbeitet_ = true;
    QElapsedTimer gesamt, pause;
    gesamt.start();
    pause.start();
    bool gemeldet = false;
    const TSuchFortschritt weiter = [&](std::size_t fertig, std::size_t alle) {
        if (pause.elapsed() >= 30) {
            // Only what lasts longer than a blink says so.
            if (gesamt.elapsed() >= 200) {
                const auto prozent = alle ? fertig * 100 / alle : 0;
                emit Meldung(QStringLiteral("%1 … %2 % (Esc bricht ab)").arg(was).arg(prozent));
                gemeldet = true;
            }
            QCoreApplication::processEvents();
            pause.restart();
        }
        return !abbrechen_;
    };
    const std::exception_ptr fehler = Blockierend([&] { job(weiter); });
    arbeitet_ = false;
    if (gemeldet) emit Meldung(QString());
    if (schliessenNachLaden_) QTimer::singleShot(0, this, &QWidget::close);
    if (fehler) std::rethrow_exception(fehler);
}

void TTalvoBetrachter::ZeigeZeilen(int zeile) {
    const std::size_t n = std::min<std::size_t>(Sicht().Anzahl(), INT_MAX - 1);
    Anzeige->SetRowCount(n == 0 ? 2 : static_cast<int>(n) + 1);
    Anzeige->SetRow(zeile);
    Anzeige->Invalidate();
    emit OrtGeaendert();
}

void TTalvoBetrachter::ZeigeSuche() {
    if (!entitaet_ || laedt_ || arbeitet_) return;
    if (suchLeiste_->isHidden() && Anzeige->Col() >= 1) {
        // Where the grid has a selection of one column, the bar starts in it.
        const TGridRect sel = Anzeige->Selection();
        if (sel.Left == sel.Right && sel.Top != sel.Bottom) suchLeiste_->SetFeld(sel.Left - 1);
    }
    suchLeiste_->Oeffne();
}

bool TTalvoBetrachter::SucheWeiter(bool vorwaerts) {
    if (!entitaet_ || laedt_ || arbeitet_) return false;
    const QString text = suchLeiste_->Text();
    if (text.isEmpty()) {
        ZeigeSuche();
        return false;
    }
    TSuchErgebnis e;
    // A character without a byte in the code page is in no cell.
    if (std::string bytes; EncodeCp1252(text, bytes)) {
        const TSuchMuster muster(bytes, suchLeiste_->GrossKlein(), suchLeiste_->GanzeZelle());
        const auto zeile = static_cast<std::size_t>(std::max(Anzeige->Row() - 1, 0));
        const auto feld = static_cast<std::size_t>(std::max(Anzeige->Col() - 1, 0));
        Arbeite(QStringLiteral("Suche"), [&](const TSuchFortschritt& weiter) {
            e = Suche(*modell_, Sicht(), muster, suchLeiste_->Feld(), zeile, feld, vorwaerts,
                      weiter);
        });
    }
    QString hinweis;
    if (e.gefunden) {
        Anzeige->SetCol(static_cast<int>(e.feld) + 1);
        Anzeige->SetRow(static_cast<int>(std::min<std::size_t>(e.zeile, INT_MAX - 2)) + 1);
        if (suchLeiste_->isHidden()) Anzeige->setFocus();
        if (e.umgelaufen)
            hinweis = vorwaerts ? QStringLiteral("Ende erreicht, Suche am Anfang fortgesetzt")
                                : QStringLiteral("Anfang erreicht, Suche am Ende fortgesetzt");
    } else if (e.abgebrochen) {
        hinweis = QStringLiteral("Suche abgebrochen");
    } else if (!e.lesefehler) {
        hinweis = QStringLiteral("„%1“ nicht gefunden").arg(text);
    }
    suchLeiste_->SetGefunden(e.gefunden);
    suchLeiste_->SetHinweis(hinweis);
    emit Meldung(hinweis);
    return e.gefunden;
}

void TTalvoBetrachter::FilterDialog() {
    if (!entitaet_ || felder_.empty() || laedt_ || arbeitet_) return;
    QStringList spalten;
    for (std::size_t i = 0; i < felder_.size(); ++i) spalten << SpaltenName(i);
    const int feld = std::max(Anzeige->Col() - 1, 0);
    // The current cell's value is the likeliest thing to filter by.
    const QString wert = DecodeCp1252(TrimText(Anzeige->CellText(Anzeige->Col(), Anzeige->Row())));
    TFilterDialog dialog(spalten, feld, wert, filterTexte_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    FilterHinzu(static_cast<std::size_t>(dialog.Feld()), dialog.Text(), dialog.Gleich(),
                dialog.GrossKlein());
    Anzeige->setFocus();
}

bool TTalvoBetrachter::FilterHinzu(std::size_t feld, const QString& text, bool gleich,
                                   bool grossKlein) {
    if (!entitaet_ || feld >= felder_.size() || laedt_ || arbeitet_) return false;
    TFilterErgebnis ergebnis;
    // A character without a byte in the code page is in no cell: no line stays.
    if (std::string bytes; EncodeCp1252(text, bytes)) {
        const std::vector<TFilterBedingung> bedingung{
            {feld, TSuchMuster(bytes, grossKlein, gleich)}};
        Arbeite(QStringLiteral("Filter"), [&](const TSuchFortschritt& weiter) {
            ergebnis = Filtere(*modell_, Sicht(), bedingung, weiter);
        });
    }
    if (ergebnis.abgebrochen) {
        emit Meldung(QStringLiteral("Filter abgebrochen"));
        return false;
    }
    if (ergebnis.lesefehler) return false;
    filter_ = std::move(ergebnis.zeilen);
    gefiltert_ = true;
    filterTexte_ << SpaltenName(feld) +
                        (gleich ? QStringLiteral(" ist gleich „") : QStringLiteral(" enthält „")) +
                        text + QStringLiteral("“") +
                        (grossKlein ? QStringLiteral(" (Groß-/Kleinschreibung beachtet)")
                                    : QString());
    ZeigeZeilen(1);
    return true;
}

void TTalvoBetrachter::FilterAufheben() {
    if (!gefiltert_ || arbeitet_) return;
    // The current line stays current.
    const auto r = static_cast<std::size_t>(std::max(Anzeige->Row() - 1, 0));
    const std::size_t zeile = r < filter_.size() ? filter_[r] : 0;
    gefiltert_ = false;
    std::vector<std::uint32_t>().swap(filter_);
    filterTexte_.clear();
    ZeigeZeilen(static_cast<int>(std::min<std::size_t>(zeile, INT_MAX - 2)) + 1);
}

void TTalvoBetrachter::GeheZuDialog() {
    if (!entitaet_ || laedt_ || arbeitet_) return;
    const auto r = static_cast<std::size_t>(std::max(Anzeige->Row() - 1, 0));
    const std::size_t aktuell = r < Sicht().Anzahl() ? Sicht().Zeile(r) + 1 : 0;
    TGeheZuDialog dialog(entitaet_->Zeilen, aktuell, this);
    while (dialog.exec() == QDialog::Accepted) {
        const QString fehler = GeheZu(dialog.Nummer(), dialog.DateiZeile());
        if (fehler.isEmpty()) return;
        QMessageBox::information(this, QStringLiteral("Gehe zu Zeile"), fehler);
    }
    Anzeige->setFocus();
}

QString TTalvoBetrachter::GeheZu(std::uint64_t nr, bool dateiZeile) {
    if (!entitaet_) return QStringLiteral("Es wird keine Entität angezeigt.");
    const TEntitaet& e = *entitaet_;
    const QString name = EntitaetsName(e);
    std::size_t zeile = 0;
    if (!dateiZeile) {
        if (nr < 1 || nr > e.Zeilen)
            return e.Zeilen == 0 ? QStringLiteral("Die Entität %1 hat keine Wertzeilen.").arg(name)
                                 : QStringLiteral(
                                       "Zeile %1 gibt es nicht: die Entität %2 hat die "
                                       "Zeilen 1 bis %3.")
                                       .arg(Tausender(nr), name, Tausender(e.Zeilen));
        zeile = static_cast<std::size_t>(nr - 1);
    } else {
        const TDateiZeilenOrt ort = FindeDateiZeile(*modell_, e, nr);
        if (ort.art == TDateiZeilenOrt::Art::Lesefehler)
            return QStringLiteral("Die Datei kann nicht mehr gelesen werden.");
        if (ort.art != TDateiZeilenOrt::Art::Wertzeile) {
            QString text = QStringLiteral("Zeile %1 der Datei ist keine Wertzeile der Entität %2.")
                               .arg(Tausender(nr), name);
            if (e.Zeilen > 0)
                text += QStringLiteral(" Ihre Wertzeilen stehen in den Zeilen %1 bis %2 der Datei.")
                            .arg(Tausender(modell_->DateiZeile(e, 0)),
                                 Tausender(modell_->DateiZeile(e, e.Zeilen - 1)));
            return text;
        }
        zeile = ort.zeile;
    }
    std::size_t r = zeile;
    if (gefiltert_) {
        const auto it = std::lower_bound(filter_.begin(), filter_.end(), zeile);
        if (it == filter_.end() || *it != zeile)
            return QStringLiteral("Zeile %1 ist ausgefiltert.").arg(Tausender(zeile + 1));
        r = static_cast<std::size_t>(it - filter_.begin());
    }
    Anzeige->SetRow(static_cast<int>(std::min<std::size_t>(r, INT_MAX - 2)) + 1);
    Anzeige->setFocus();
    return {};
}

void TTalvoBetrachter::Exportieren() {
    if (!entitaet_ || laedt_ || arbeitet_) return;
    bool nurAuswahl = false;
    const TGridRect sel = Anzeige->Selection();
    if (sel.Left != sel.Right || sel.Top != sel.Bottom) {
        QMessageBox frage(QMessageBox::Question, QStringLiteral("Exportieren"),
                          QStringLiteral("Was soll exportiert werden?"), QMessageBox::NoButton,
                          this);
        QPushButton* ganz =
            frage.addButton(QStringLiteral("Alle angezeigten Zeilen"), QMessageBox::AcceptRole);
        QPushButton* markiert =
            frage.addButton(QStringLiteral("Markierte Zellen"), QMessageBox::AcceptRole);
        frage.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        frage.setDefaultButton(markiert);
        frage.exec();
        if (frage.clickedButton() != ganz && frage.clickedButton() != markiert) return;
        nurAuswahl = frage.clickedButton() == markiert;
    }
    const QString csv = QStringLiteral("CSV-Dateien (*.csv)");
    const QString json = QStringLiteral("JSON-Dateien (*.json)");
    QFileDialog dialog(this, QStringLiteral("Exportieren"));
    // The toolkit's own dialog, as for opening files.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({csv, json});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    const QFileInfo datei(DecodeFileName(titel_));
    std::string verzeichnis = IniDatei().ReadString("Setup", "ExportVerzeichnis", "");
    dialog.setDirectory(verzeichnis.empty() ? datei.absolutePath()
                                            : QFile::decodeName(verzeichnis.c_str()));
    dialog.selectFile(datei.completeBaseName() + u'_' + DecodeCp1252(entitaet_->Nummer) +
                      QStringLiteral(".csv"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(filter == json ? QStringLiteral("json") : QStringLiteral("csv"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString name = dialog.selectedFiles().first();
    const bool alsJson = name.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive) ||
                         (!name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) &&
                          dialog.selectedNameFilter() == json);
    const std::string pfad = QFile::encodeName(name).toStdString();
    const QString fehler = ExportiereNach(pfad, alsJson, nurAuswahl);
    if (!fehler.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Exportieren"), fehler);
        return;
    }
    verzeichnis = QFile::encodeName(QFileInfo(name).absolutePath() + u'/').toStdString();
    IniDatei().WriteString("Setup", "ExportVerzeichnis", verzeichnis);
}

QString TTalvoBetrachter::ExportiereNach(const std::string& pfad, bool json, bool nurAuswahl) {
    if (!entitaet_ || laedt_ || arbeitet_)
        return QStringLiteral("Es wird keine Entität angezeigt.");
    const QString name = DecodeFileName(pfad);
    if (GleicheDatei(pfad, titel_))
        return QStringLiteral(
                   "%1 ist die geöffnete Datei. Sie wird nicht überschrieben; "
                   "bitte einen anderen Namen wählen.")
            .arg(name);
    TExportAusschnitt teil;
    teil.sicht = Sicht();
    // Values as data, not with blanks made visible; with the dictionary's
    // names and, where the window prepares values, prepared as it shows them.
    TExportOptionen optionen;
    optionen.lexikon = lexikon_.get();
    optionen.aufbereitet = aufbereitet_;
    if (nurAuswahl) {
        const TGridRect sel = Anzeige->Selection();
        teil.ersteZeile = static_cast<std::size_t>(std::max(sel.Top - 1, 0));
        teil.zeilen = static_cast<std::size_t>(sel.Bottom - sel.Top + 1);
        teil.erstesFeld = static_cast<std::size_t>(std::max(sel.Left - 1, 0));
        teil.felder = static_cast<std::size_t>(sel.Right - sel.Left + 1);
    }
    // Written beside the target, which it replaces only when complete, as
    // talvo-export writes -o: a stopped or failed export leaves the target as
    // it was and nothing beside it.
    try {
        TAusgabeDatei ausgabe(pfad, dateien_);
        bool fertig = false;
        Arbeite(QStringLiteral("Exportieren"), [&](const TSuchFortschritt& weiter) {
            teil.weiter = weiter;
            fertig = json ? SchreibeJson(ausgabe.Strom(), *modell_, teil, optionen)
                          : SchreibeCsv(ausgabe.Strom(), *modell_, teil, ';', optionen);
        });
        if (!fertig) {
            emit Meldung(QStringLiteral("Export abgebrochen"));
            return {};
        }
        if (TZeilenLeser* leser = modell_->Leser(); leser && !leser->Lesbar())
            return QStringLiteral(
                "Die Datei kann nicht mehr gelesen werden; es wurde nichts "
                "exportiert.");
        ausgabe.Abschliessen();
    } catch (const EExportFehler& e) {
        return DecodeFileName(e.Datei()) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
    emit Meldung(QStringLiteral("Exportiert nach %1").arg(name));
    return {};
}
