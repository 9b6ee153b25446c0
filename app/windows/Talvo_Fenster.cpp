#include "Talvo_Fenster.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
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
#include "TIniFile.h"
#include "TMdiArea.h"
#include "TMeldeLeiste.h"
#include "TTreeView.h"
#include "Talvo_Aufbereitung.h"
#include "Talvo_Baum.h"
#include "Talvo_Bilder.h"
#include "Talvo_FeldText.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Lexikonanzeige.h"
#include "Talvo_Modell.h"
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
    fehlerGezeigt_ = abbrechen_ = abgebrochen_ = lfOhneCr_ = false;
    leiste_->Verbirg();
    Anzeige->SetColCount(2);
    Anzeige->SetRowCount(2);
    Anzeige->Invalidate();

    anLesen->raise();
    anLesen->Start();
    laedt_ = true;
    // The window stays alive while the file is read: paint and timer events
    // go through, user input is dropped, but Esc or closing stops the reading.
    qApp->installEventFilter(this);
    QElapsedTimer pause;
    pause.start();
    TLeseOptionen optionen;
    optionen.lfEndetZeile = lfEndetZeile_;
    optionen.weiter = [this, &pause] {
        if (pause.elapsed() >= 30) {
            baum_->Nachziehen();
            QCoreApplication::processEvents();
            pause.restart();
        }
        return !abbrechen_;
    };
    std::exception_ptr fehler;
    try {
        const TLeseErgebnis ergebnis = modell_->Lies(titel_, dateien_, optionen);
        abgebrochen_ = ergebnis.abgebrochen;
        lfOhneCr_ = ergebnis.lfOhneCr;
    } catch (const std::bad_alloc&) {
        fehler = std::make_exception_ptr(EInOutError::OutOfMemory());
    } catch (...) {
        fehler = std::current_exception();
    }
    // Input that came in meanwhile goes with the filter, not after it.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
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
    if (laedt_ && IstEingabe(event)) {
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
    ZeigeTitel();
    if (Anzeige->Row() != 1) Anzeige->SetRow(1);
    Anzeige->Invalidate();
}

void TTalvoBetrachter::AnzeigeGetText(int col, int row, std::string& value,
                                      THAusrichtung& ausrichtung, int&) const {
    ZellText(col, row, value, ausrichtung, FUnterstrich);
}

void TTalvoBetrachter::ZellText(int col, int row, std::string& value, THAusrichtung& ausrichtung,
                                bool unterstrich) const {
    if (!entitaet_) return;
    if (col == 0) {
        if (row > 0) value = IntToText(row);
        ausrichtung = hRight;
    } else if (row == 0) {
        const auto f = static_cast<std::size_t>(col - 1);
        value = titel_texte_.empty() ? felder_[f]->Nummer : titel_texte_[f];
        ausrichtung = hCenter;
    } else if (entitaet_->Zeilen >= static_cast<std::size_t>(row)) {
        const auto f = static_cast<std::size_t>(col - 1);
        const std::string_view zeile =
            modell_->Zeile(*entitaet_, static_cast<std::size_t>(row - 1));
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
    if (!aufbereitet_ || entitaet_->Zeilen < static_cast<std::size_t>(row)) return {};
    FeldText(modell_->Zeile(*entitaet_, static_cast<std::size_t>(row - 1)), *felder_[f], false,
             roh_);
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
}

void TTalvoBetrachter::closeEvent(QCloseEvent* event) {
    if (laedt_) {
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
