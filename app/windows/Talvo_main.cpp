#include "Talvo_main.h"

#include <sys/stat.h>

#include <QActionGroup>
#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "Cp1252.h"
#include "Orv_dos.h"
#include "Orv_ini.h"
#include "PixelFont.h"
#include "TApplication.h"
#include "TFileLayer.h"
#include "TIniFile.h"
#include "TMdiArea.h"
#include "TOpenDialog.h"
#include "TSpeedButton.h"
#include "Talvo_About.h"
#include "Talvo_Bilder.h"
#include "Talvo_Fenster.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Zuletzt.h"

namespace {

const QString kFormSchrift = QStringLiteral("MS Sans Serif");

bool IstOrdner(const std::string& pfad) {
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The path of a dropped local file as bytes: the address carries them
// percent-encoded, also where they are no UTF-8.
std::optional<std::string> LokalerPfad(const QUrl& url) {
    if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == u"localhost"))
        return std::nullopt;
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

// "&1 name" for the first nine entries of a menu list.
QString MenuText(int nummer, QString text) {
    text.replace(u'&', QStringLiteral("&&"));
    return (nummer <= 9 ? QStringLiteral("&%1 ") : QStringLiteral("%1 ")).arg(nummer) + text;
}

}  // namespace

THauptDlg::THauptDlg(std::vector<std::string> argumente, TFileLayer& dateien, QWidget* parent)
    : QMainWindow(parent),
      argumente_(std::move(argumente)),
      dateien_(dateien),
      ladePlaetze_(std::make_shared<TLadePlaetze>(std::max(2, QThread::idealThreadCount()))) {
    setWindowTitle(QStringLiteral("Talvo-Betrachter"));
    setWindowIcon(TalvoBilder::ProgrammIcon());
    setFont(PixelFont(kFormSchrift, 11));
    setAcceptDrops(true);
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mdi_ = new TMdiArea(client);
    createMenu();
    createSpeedPanel(client);
    layout->addWidget(mdi_, 1);
    setCentralWidget(client);
    statusBar();
    OpenDialog = std::make_unique<TOpenDialog>(this);
    OpenDialog->Filter = QStringLiteral("ADIS-Dateien|*.ADS|Text-Dateien|*.TXT|Alle Dateien|*.*");
    OpenDialog->FilterIndex = 1;
    ort_ = new QLabel(this);
    statusBar()->addPermanentWidget(ort_);
    FormCreate();
}

THauptDlg::~THauptDlg() {
    // FormDestroy: no more notifications while the children go.
    disconnect(mdi_, &TMdiArea::ActiveFormChange, this, nullptr);
}

void THauptDlg::createMenu() {
    auto action = [this](QMenu* menu, const QString& caption, void (THauptDlg::*handler)(),
                         const QList<QKeySequence>& keys = {}) {
        QAction* a = menu->addAction(caption);
        a->setShortcuts(keys);
        connect(a, &QAction::triggered, this,
                [this, handler] { RunHandler([&] { (this->*handler)(); }); });
        return a;
    };
    QMenu* file1 = menuBar()->addMenu(QStringLiteral("&Datei"));
    FileOpenItem = action(file1, QStringLiteral("Ö&ffnen"), &THauptDlg::FileOpenItemClick,
                          {QKeySequence(Qt::CTRL | Qt::Key_O)});
    FileRecentMenu = file1->addMenu(QStringLiteral("&Zuletzt geöffnet"));
    connect(FileRecentMenu, &QMenu::aboutToShow, this, &THauptDlg::ZuletztListe);
    FileReloadItem = action(file1, QStringLiteral("&Neu laden"), &THauptDlg::FileReloadItemClick,
                            {QKeySequence(Qt::Key_F5)});
    FileCloseItem =
        action(file1, QStringLiteral("S&chließen"), &THauptDlg::FileCloseItemClick,
               {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)});
    file1->addSeparator();
    FileLexikonItem =
        action(file1, QStringLiteral("Daten&lexikon laden…"), &THauptDlg::FileLexikonItemClick);
    FileLexikonRemoveItem = action(file1, QStringLiteral("Datenlexikon &entfernen"),
                                   &THauptDlg::FileLexikonRemoveItemClick);
    file1->addSeparator();
    // The commands of the viewer in front.
    auto betrachter = [this](QMenu* menu, const QString& caption, const QKeySequence& keys,
                             void (*handler)(TTalvoBetrachter&)) {
        QAction* a = menu->addAction(caption);
        a->setShortcut(keys);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, handler] {
            RunHandler([&] {
                if (TTalvoBetrachter* b = AktiverBetrachter()) handler(*b);
            });
        });
        return a;
    };
    FileExportItem = betrachter(file1, QStringLiteral("&Exportieren…"), {},
                                [](TTalvoBetrachter& b) { b.Exportieren(); });
    file1->addSeparator();
    FileExitItem = action(file1, QStringLiteral("&Beenden"), &THauptDlg::FileExitItemClick,
                          {QKeySequence(Qt::CTRL | Qt::Key_Q)});

    QMenu* edit1 = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    EditFindItem = betrachter(edit1, QStringLiteral("&Suchen…"), QKeySequence(Qt::CTRL | Qt::Key_F),
                              [](TTalvoBetrachter& b) { b.ZeigeSuche(); });
    EditFindNextItem = betrachter(edit1, QStringLiteral("&Weitersuchen"), QKeySequence(Qt::Key_F3),
                                  [](TTalvoBetrachter& b) { b.SucheWeiter(true); });
    EditFindPrevItem =
        betrachter(edit1, QStringLiteral("&Rückwärts suchen"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
                   [](TTalvoBetrachter& b) { b.SucheWeiter(false); });
    edit1->addSeparator();
    EditFilterItem = betrachter(edit1, QStringLiteral("&Filter…"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                                [](TTalvoBetrachter& b) { b.FilterDialog(); });
    EditFilterOffItem = betrachter(edit1, QStringLiteral("Filter &aufheben"), {},
                                   [](TTalvoBetrachter& b) { b.FilterAufheben(); });
    edit1->addSeparator();
    EditGotoItem =
        betrachter(edit1, QStringLiteral("&Gehe zu Zeile…"), QKeySequence(Qt::CTRL | Qt::Key_G),
                   [](TTalvoBetrachter& b) { b.GeheZuDialog(); });

    QMenu* view1 = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    ViewUnderscoreItem = view1->addAction(QStringLiteral("&Leerzeichen als Unterstrich"));
    ViewUnderscoreItem->setCheckable(true);
    // Both switches come back as they were left.
    ViewUnderscoreItem->setChecked(IniDatei().ReadString("Setup", "Unterstriche", "0") == "1");
    connect(ViewUnderscoreItem, &QAction::toggled, this,
            [this] { RunHandler([this] { cbUnterStrichClick(); }); });
    ViewAufbereitetItem = view1->addAction(QStringLiteral("&Werte aufbereiten"));
    ViewAufbereitetItem->setCheckable(true);
    ViewAufbereitetItem->setChecked(IniDatei().ReadString("Setup", "WerteAufbereiten", "0") == "1");
    connect(ViewAufbereitetItem, &QAction::toggled, this,
            [this] { RunHandler([this] { ViewAufbereitetItemClick(); }); });
    QMenu* zeichensatz = view1->addMenu(QStringLiteral("&Zeichensatz"));
    auto* gruppe = new QActionGroup(this);
    auto wahl = [&](const QString& text) {
        QAction* a = zeichensatz->addAction(text);
        a->setCheckable(true);
        gruppe->addAction(a);
        return a;
    };
    ViewZeichensatzAutoItem = wahl(QStringLiteral("&Automatisch"));
    ViewZeichensatzCp1252Item = wahl(QStringLiteral("&Windows-1252"));
    ViewZeichensatzUtf8Item = wahl(QStringLiteral("&UTF-8"));
    ViewZeichensatzAutoItem->setChecked(true);
    connect(gruppe, &QActionGroup::triggered, this,
            [this](QAction* a) { RunHandler([&] { ViewZeichensatzItemClick(a); }); });

    Window1 = menuBar()->addMenu(QStringLiteral("&Fenster"));
    WindowCascadeItem =
        action(Window1, QStringLiteral("Ü&berlappend"), &THauptDlg::WindowCascadeItemClick);
    WindowTileItem =
        action(Window1, QStringLiteral("&Nebeneinander"), &THauptDlg::WindowTileItemClick);
    WindowArrangeItem =
        action(Window1, QStringLiteral("&Symbole anordnen"), &THauptDlg::WindowArrangeItemClick);
    WindowMinimizeItem =
        action(Window1, QStringLiteral("&Alle verkleinern"), &THauptDlg::WindowMinimizeItemClick);
    connect(Window1, &QMenu::aboutToShow, this, &THauptDlg::FensterListe);

    QMenu* help1 = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    HelpAboutItem = action(help1, QStringLiteral("Inf&o"), &THauptDlg::HelpAboutItemClick);
}

void THauptDlg::createSpeedPanel(QWidget* client) {
    auto* panel = new QWidget(client);
    panel->setFixedHeight(29);
    auto button = [panel](int x, int width) {
        auto* b = new TSpeedButton(panel);
        b->setGeometry(x, 2, width, 25);
        return b;
    };
    // Each button shows its menu command: one action, one enabled state.
    ExitBtn = button(0, 25);
    ExitBtn->SetAction(FileExitItem, TalvoBilder::Tuer(true), TalvoBilder::Tuer(false));
    ExitBtn->SetHint(QStringLiteral("Beenden|"));

    OpenBtn = button(29, 25);
    OpenBtn->SetAction(FileOpenItem, TalvoBilder::Ordner(true), TalvoBilder::Ordner(false));
    OpenBtn->SetHint(QStringLiteral("Öffnen|"));

    btnClose = button(54, 25);
    btnClose->SetAction(FileCloseItem, TalvoBilder::Kreuz(true), TalvoBilder::Kreuz(false));
    btnClose->SetHint(QStringLiteral("Schließen|"));

    sbUnterstrich = button(84, 149);
    sbUnterstrich->SetAction(ViewUnderscoreItem);
    sbUnterstrich->SetHint(QStringLiteral("Leerzeichen als Unterstrich|"));

    sbAufbereitet = button(237, 110);
    sbAufbereitet->SetAction(ViewAufbereitetItem);
    sbAufbereitet->SetHint(
        QStringLiteral("Werte aufbereiten: Nachkommastellen, Datum, Uhrzeit "
                       "und Codes wie gemeint zeigen|"));

    client->layout()->addWidget(panel);
}

void THauptDlg::FormCreate() {
    FErsteAktivierung = true;
    connect(mdi_, &TMdiArea::ActiveFormChange, this, &THauptDlg::UpdateMenuItems);
    UpdateMenuItems();
}

void THauptDlg::Anzeigen() {
    // A window manager maximizes the window; without one it would come up at
    // its smallest size.
    if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
    showMaximized();
    activateWindow();
}

bool THauptDlg::event(QEvent* e) {
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) RunHandler([this] { FormActivate(); });
    return result;
}

void THauptDlg::FormActivate() {
    if (!FErsteAktivierung) return;
    FErsteAktivierung = false;
    if (const std::string& p = IniDatei().Problem(); !p.empty())
        statusBar()->showMessage(DecodeFileName(p));
    // A remembered dictionary that cannot be read is said once; the viewer
    // goes on without it.
    if (const std::string pfad = IniDatei().ReadString("Setup", "Datenlexikon", "");
        !pfad.empty()) {
        try {
            lexikon_ = std::make_shared<const TLexikon>(pfad, dateien_);
        } catch (...) {
            HandleCurrentException(DecodeFileName(pfad));
        }
    }
    std::vector<std::string> argumente = std::exchange(argumente_, {});
    if (VieleOeffnen(argumente)) OeffneDateien(argumente);
    UpdateMenuItems();
}

void THauptDlg::LadeLexikon(const std::string& pfad) {
    lexikon_ = std::make_shared<const TLexikon>(pfad, dateien_);
    for (TTalvoBetrachter* b : Betrachter()) b->SetLexikon(lexikon_);
    IniDatei().WriteString("Setup", "Datenlexikon", pfad);
    statusBar()->showMessage(QStringLiteral("Datenlexikon geladen: %1 (%2 Entitäten, %3 Items)")
                                 .arg(DecodeFileName(pfad))
                                 .arg(lexikon_->AnzahlEntitaeten())
                                 .arg(lexikon_->AnzahlItems()));
    UpdateMenuItems();
}

void THauptDlg::FileLexikonItemClick() {
    const std::string dir = IniDatei().ReadString("Setup", "Verzeichnis", "");
    if (VerzeichnisVorhanden(dir)) OpenDialog->InitialDir = dir;
    if (!OpenDialog->Execute() || OpenDialog->Files.empty()) return;
    const std::string pfad = OpenDialog->Files.front();
    try {
        LadeLexikon(pfad);
    } catch (...) {
        HandleCurrentException(DecodeFileName(pfad));
    }
}

void THauptDlg::FileLexikonRemoveItemClick() {
    lexikon_.reset();
    for (TTalvoBetrachter* b : Betrachter()) b->SetLexikon(nullptr);
    IniDatei().WriteString("Setup", "Datenlexikon", "");
    UpdateMenuItems();
}

void THauptDlg::ViewAufbereitetItemClick() {
    const bool d = ViewAufbereitetItem->isChecked();
    for (TTalvoBetrachter* b : Betrachter()) b->SetAufbereitet(d);
    IniDatei().WriteString("Setup", "WerteAufbereiten", d ? "1" : "0");
}

void THauptDlg::ViewZeichensatzItemClick(QAction* wahl) {
    TTalvoBetrachter* b = AktiverBetrachter();
    if (!b) return;
    if (wahl == ViewZeichensatzCp1252Item) {
        b->SetZeichensatzWahl(TZeichensatz::Cp1252);
    } else if (wahl == ViewZeichensatzUtf8Item) {
        b->SetZeichensatzWahl(TZeichensatz::Utf8);
    } else {
        b->SetZeichensatzWahl(std::nullopt);
    }
    ZeigeOrt();
}

void THauptDlg::Uebernehmen(std::vector<std::string> namen) {
    NachVorn();
    if (VieleOeffnen(namen)) OeffneDateien(namen);
}

void THauptDlg::NachVorn() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

bool THauptDlg::VieleOeffnen(std::vector<std::string>& namen) {
    if (namen.size() <= kVieleDateien) return true;
    QMessageBox frage(QMessageBox::Question, QStringLiteral("Öffnen"),
                      QStringLiteral("Es sollen %1 Dateien geöffnet werden, jede in einem "
                                     "Fenster.")
                          .arg(namen.size()),
                      QMessageBox::NoButton, this);
    QPushButton* alle = frage.addButton(QStringLiteral("Alle öffnen"), QMessageBox::AcceptRole);
    QPushButton* erste = frage.addButton(QStringLiteral("Die ersten %1 öffnen").arg(kVieleDateien),
                                         QMessageBox::AcceptRole);
    frage.addButton(QStringLiteral("Keine öffnen"), QMessageBox::RejectRole);
    frage.setDefaultButton(erste);
    frage.exec();
    if (frage.clickedButton() == erste) namen.resize(kVieleDateien);
    return frage.clickedButton() == alle || frage.clickedButton() == erste;
}

std::vector<std::string> THauptDlg::OeffneDateien(const std::vector<std::string>& namen) {
    warteschlange_.insert(warteschlange_.end(), namen.begin(), namen.end());
    std::vector<std::string> geoeffnet;
    // A load lets events through; files arriving then wait for the running call.
    if (oeffnet_) return geoeffnet;
    oeffnet_ = true;
    while (!warteschlange_.empty()) {
        const std::string name = std::move(warteschlange_.front());
        warteschlange_.pop_front();
        try {
            if (OeffneDatei(name)) {
                geoeffnet.push_back(name);
            } else {
                notizen_.append((IstOrdner(name) ? QStringLiteral("Ordner nicht geöffnet: ")
                                                 : QStringLiteral("Nicht gefunden: ")) +
                                DecodeFileName(name));
            }
        } catch (...) {
            HandleCurrentException(DecodeFileName(name));
        }
    }
    oeffnet_ = false;
    NotizenZeigen();
    if (!geoeffnet.empty()) {
        TZuletzt(IniDatei()).Hinzu(geoeffnet);
        UpdateMenuItems();
    }
    return geoeffnet;
}

void THauptDlg::NotizenZeigen() {
    if (oeffnet_ || notizen_.isEmpty()) return;
    statusBar()->showMessage(notizen_.join(QStringLiteral("; ")));
    notizen_.clear();
}

bool THauptDlg::OeffneDatei(const std::string& name) {
    if (!dateien_.IsFile(name)) return false;
    auto fenster = std::make_unique<TTalvoBetrachter>(dateien_);
    fenster->SetTitel(name);
    fenster->SetLadePlaetze(ladePlaetze_);
    fenster->SetUnterstrich(ViewUnderscoreItem->isChecked());
    fenster->SetAufbereitet(ViewAufbereitetItem->isChecked());
    fenster->SetLexikon(lexikon_);
    // A file that cannot be opened leaves no window behind.
    fenster->LadeDatei();
    TTalvoBetrachter* f = fenster.release();
    mdi_->AddChild(f);
    f->setWindowIcon(TalvoBilder::ProgrammIcon());
    f->showMaximized();
    return true;
}

QList<TTalvoBetrachter*> THauptDlg::Betrachter() const {
    QList<TTalvoBetrachter*> list;
    for (QMdiSubWindow* w : mdi_->Children())
        if (auto* b = qobject_cast<TTalvoBetrachter*>(w)) list.append(b);
    return list;
}

void THauptDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void THauptDlg::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    std::vector<std::string> namen;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (std::optional<std::string> pfad = LokalerPfad(url)) {
            namen.push_back(std::move(*pfad));
        } else {
            notizen_.append(QStringLiteral("Keine Datei: ") + url.toDisplayString());
        }
    }
    event->acceptProposedAction();
    if (namen.empty()) {
        NotizenZeigen();
        return;
    }
    // The program the files come from waits until the drop returns: open
    // afterwards; the notes above are shown with those of the opening.
    QTimer::singleShot(0, this, [this, namen]() mutable {
        RunHandler([&] {
            if (VieleOeffnen(namen)) OeffneDateien(namen);
        });
    });
}

void THauptDlg::FileOpenItemClick() {
    const std::string dir = IniDatei().ReadString("Setup", "Verzeichnis", "");
    if (VerzeichnisVorhanden(dir)) OpenDialog->InitialDir = dir;
    if (!OpenDialog->Execute()) return;
    const std::vector<std::string> namen = OpenDialog->Files;
    const std::vector<std::string> geoeffnet = OeffneDateien(namen);
    // The folder of the first file is remembered once that file opened.
    if (geoeffnet.empty() || geoeffnet.front() != namen.front()) return;
    const std::string& name = namen.front();
    const auto slash = name.rfind('/');
    IniDatei().WriteString("Setup", "Verzeichnis",
                           slash == std::string::npos ? std::string() : name.substr(0, slash + 1));
}

void THauptDlg::FileReloadItemClick() {
    auto* fenster = qobject_cast<TTalvoBetrachter*>(mdi_->ActiveChild());
    if (!fenster) return;
    try {
        fenster->NeuLaden();
    } catch (...) {
        HandleCurrentException(DecodeFileName(fenster->Titel()));
    }
}

void THauptDlg::RecentItemClick(const std::string& name) {
    if (dateien_.IsFile(name)) {
        OeffneDateien({name});
        return;
    }
    TZuletzt(IniDatei()).Entferne(name);
    UpdateMenuItems();
    notizen_.append(QStringLiteral("Nicht gefunden, aus der Liste entfernt: ") +
                    DecodeFileName(name));
    NotizenZeigen();
}

void THauptDlg::HelpAboutItemClick() {
    const auto about = std::make_unique<TAboutDlg>();
    about->exec();
}

void THauptDlg::FileCloseItemClick() {
    if (QMdiSubWindow* active = mdi_->ActiveChild()) active->close();
}

void THauptDlg::FileExitItemClick() { close(); }

void THauptDlg::WindowCascadeItemClick() { mdi_->Cascade(); }

void THauptDlg::WindowTileItemClick() { mdi_->TileHorizontal(); }

void THauptDlg::WindowArrangeItemClick() { mdi_->ArrangeIcons(); }

void THauptDlg::WindowMinimizeItemClick() { mdi_->MinimizeAll(); }

TTalvoBetrachter* THauptDlg::AktiverBetrachter() const {
    return qobject_cast<TTalvoBetrachter*>(mdi_->ActiveChild());
}

QString THauptDlg::OrtText() const { return ort_->text(); }

void THauptDlg::FolgeBetrachter() {
    TTalvoBetrachter* b = AktiverBetrachter();
    if (b != verbunden_) {
        if (verbunden_) disconnect(verbunden_, nullptr, this, nullptr);
        verbunden_ = b;
        statusBar()->clearMessage();
        if (b) {
            connect(b, &TTalvoBetrachter::OrtGeaendert, this, &THauptDlg::ZeigeOrt);
            connect(b, &TTalvoBetrachter::ArbeitGeaendert, this, &THauptDlg::ZeigeOrt);
            connect(b, &TTalvoBetrachter::Meldung, this, [this](const QString& text) {
                if (text.isEmpty()) {
                    statusBar()->clearMessage();
                } else {
                    statusBar()->showMessage(text, 5000);
                }
            });
        }
    }
    ZeigeOrt();
}

void THauptDlg::ZeigeOrt() {
    TTalvoBetrachter* b = verbunden_;
    ort_->setText(b ? b->Ort().join(QStringLiteral("   ")) : QString());
    EditFilterOffItem->setEnabled(b && b->Gefiltert());
    const std::optional<TZeichensatz> wahl = b ? b->ZeichensatzWahl() : std::nullopt;
    (wahl == TZeichensatz::Cp1252 ? ViewZeichensatzCp1252Item
     : wahl == TZeichensatz::Utf8 ? ViewZeichensatzUtf8Item
                                  : ViewZeichensatzAutoItem)
        ->setChecked(true);
}

void THauptDlg::UpdateMenuItems() {
    const bool e = !Betrachter().isEmpty();
    // The tool buttons show these actions and follow them.
    for (QAction* a :
         {FileCloseItem, FileReloadItem, ViewUnderscoreItem, ViewAufbereitetItem,
          ViewZeichensatzAutoItem, ViewZeichensatzCp1252Item, ViewZeichensatzUtf8Item,
          WindowCascadeItem, WindowTileItem, WindowArrangeItem, WindowMinimizeItem, FileExportItem,
          EditFindItem, EditFindNextItem, EditFindPrevItem, EditFilterItem, EditGotoItem})
        a->setEnabled(e);
    FileLexikonRemoveItem->setEnabled(lexikon_ != nullptr);
    FileRecentMenu->setEnabled(!TZuletzt(IniDatei()).Liste().empty());
    FolgeBetrachter();
    FensterListe();
}

void THauptDlg::cbUnterStrichClick() {
    const bool d = ViewUnderscoreItem->isChecked();
    for (TTalvoBetrachter* b : Betrachter()) b->SetUnterstrich(d);
    IniDatei().WriteString("Setup", "Unterstriche", d ? "1" : "0");
}

void THauptDlg::ZuletztListe() {
    FileRecentMenu->clear();
    const std::vector<std::string> liste = TZuletzt(IniDatei()).Liste();
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const std::string name = liste[i];
        QAction* a =
            FileRecentMenu->addAction(MenuText(static_cast<int>(i) + 1, DecodeFileName(name)));
        connect(a, &QAction::triggered, this,
                [this, name] { RunHandler([&] { RecentItemClick(name); }); });
    }
}

void THauptDlg::FensterListe() {
    for (QAction* a : fensterAktionen_) {
        Window1->removeAction(a);
        delete a;
    }
    fensterAktionen_.clear();
    const QList<QMdiSubWindow*> children = mdi_->Children();
    if (children.isEmpty()) return;
    fensterAktionen_.append(Window1->addSeparator());
    QMdiSubWindow* active = mdi_->ActiveChild();
    for (int i = 0; i < children.size(); ++i) {
        QMdiSubWindow* w = children[i];
        QAction* a = Window1->addAction(MenuText(i + 1, w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == active);
        connect(a, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
        fensterAktionen_.append(a);
    }
}
