#include "Talvo_main.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>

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

namespace {
const QString kFormSchrift = QStringLiteral("MS Sans Serif");
}  // namespace

THauptDlg::THauptDlg(std::vector<std::string> argumente, TFileLayer& dateien, QWidget* parent)
    : QMainWindow(parent), argumente_(std::move(argumente)), dateien_(dateien) {
    setWindowTitle(QStringLiteral("Talvo-Betrachter"));
    setWindowIcon(TalvoBilder::ProgrammIcon());
    setFont(PixelFont(kFormSchrift, 11));
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mdi_ = new TMdiArea(client);
    createMenu();
    createSpeedPanel(client);
    layout->addWidget(mdi_, 1);
    setCentralWidget(client);
    OpenDialog = std::make_unique<TOpenDialog>(this);
    OpenDialog->Filter = QStringLiteral("ADIS-Dateien|*.ADS|Text-Dateien|*.TXT|Alle Dateien|*.*");
    OpenDialog->FilterIndex = 1;
    FormCreate();
}

THauptDlg::~THauptDlg() {
    // FormDestroy: no more notifications while the children go.
    disconnect(mdi_, &TMdiArea::ActiveFormChange, this, nullptr);
}

void THauptDlg::createMenu() {
    auto action = [this](QMenu* menu, const QString& caption, void (THauptDlg::*handler)(),
                         bool enabled) {
        QAction* a = menu->addAction(caption);
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this,
                [this, handler] { RunHandler([&] { (this->*handler)(); }); });
        return a;
    };
    QMenu* file1 = menuBar()->addMenu(QStringLiteral("&Datei"));
    FileOpenItem = action(file1, QStringLiteral("Ö&ffnen"), &THauptDlg::FileOpenItemClick, true);
    FileCloseItem =
        action(file1, QStringLiteral("S&chließen"), &THauptDlg::FileCloseItemClick, false);
    file1->addSeparator();
    FileExitItem = action(file1, QStringLiteral("&Beenden"), &THauptDlg::FileExitItemClick, true);

    Window1 = menuBar()->addMenu(QStringLiteral("&Fenster"));
    WindowCascadeItem =
        action(Window1, QStringLiteral("Ü&berlappend"), &THauptDlg::WindowCascadeItemClick, false);
    WindowTileItem =
        action(Window1, QStringLiteral("&Nebeneinander"), &THauptDlg::WindowTileItemClick, false);
    WindowArrangeItem = action(Window1, QStringLiteral("&Symbole anordnen"),
                               &THauptDlg::WindowArrangeItemClick, false);
    WindowMinimizeItem = action(Window1, QStringLiteral("&Alle verkleinern"),
                                &THauptDlg::WindowMinimizeItemClick, false);
    connect(Window1, &QMenu::aboutToShow, this, &THauptDlg::FensterListe);

    QMenu* help1 = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    HelpAboutItem = action(help1, QStringLiteral("Inf&o"), &THauptDlg::HelpAboutItemClick, true);
}

void THauptDlg::createSpeedPanel(QWidget* client) {
    auto* panel = new QWidget(client);
    panel->setFixedHeight(29);
    auto button = [this, panel](int x, int width, void (THauptDlg::*handler)()) {
        auto* b = new TSpeedButton(panel);
        b->setGeometry(x, 2, width, 25);
        connect(b, &QToolButton::clicked, this,
                [this, handler] { RunHandler([&] { (this->*handler)(); }); });
        return b;
    };
    ExitBtn = button(0, 25, &THauptDlg::FileExitItemClick);
    ExitBtn->SetGlyph(TalvoBilder::Tuer(true), TalvoBilder::Tuer(false));
    ExitBtn->SetHint(QStringLiteral("Beenden|"));

    OpenBtn = button(29, 25, &THauptDlg::FileOpenItemClick);
    OpenBtn->SetGlyph(TalvoBilder::Ordner(true), TalvoBilder::Ordner(false));
    OpenBtn->SetHint(QStringLiteral("Öffnen|"));

    btnClose = button(54, 25, &THauptDlg::FileCloseItemClick);
    btnClose->SetGlyph(TalvoBilder::Kreuz(true), TalvoBilder::Kreuz(false));
    btnClose->setEnabled(false);

    sbUnterstrich = button(84, 149, &THauptDlg::cbUnterStrichClick);
    sbUnterstrich->setText(QStringLiteral("Leerzeichen als Unterstrich"));
    sbUnterstrich->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sbUnterstrich->SetToggle(true);
    sbUnterstrich->setEnabled(false);

    client->layout()->addWidget(panel);
}

void THauptDlg::FormCreate() {
    FErsteAktivierung = true;
    connect(mdi_, &TMdiArea::ActiveFormChange, this, &THauptDlg::UpdateMenuItems);
}

bool THauptDlg::event(QEvent* e) {
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) RunHandler([this] { FormActivate(); });
    return result;
}

void THauptDlg::FormActivate() {
    if (!FErsteAktivierung) return;
    FErsteAktivierung = false;
    for (const std::string& name : argumente_) OeffneDatei(name);
}

void THauptDlg::OeffneDatei(const std::string& name) {
    if (!dateien_.IsFile(name)) return;
    auto* fenster = new TTalvoBetrachter(dateien_);
    mdi_->AddChild(fenster);
    fenster->SetTitel(name);
    fenster->setWindowIcon(TalvoBilder::ProgrammIcon());
    fenster->showMaximized();
    fenster->SetUnterstrich(sbUnterstrich->Down());
    fenster->LadeDatei();
}

QList<TTalvoBetrachter*> THauptDlg::Betrachter() const {
    QList<TTalvoBetrachter*> list;
    for (QMdiSubWindow* w : mdi_->Children())
        if (auto* b = qobject_cast<TTalvoBetrachter*>(w)) list.append(b);
    return list;
}

void THauptDlg::FileOpenItemClick() {
    const std::string dir = IniDatei().ReadString("Setup", "Verzeichnis", "");
    if (VerzeichnisVorhanden(dir)) OpenDialog->InitialDir = dir;
    if (!OpenDialog->Execute()) return;
    const std::string name = OpenDialog->FileName;
    OeffneDatei(name);  // an I/O error leaves here: the directory is not remembered
    const auto slash = name.rfind('/');
    IniDatei().WriteString("Setup", "Verzeichnis",
                           slash == std::string::npos ? std::string() : name.substr(0, slash + 1));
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

void THauptDlg::UpdateMenuItems() {
    const bool e = !Betrachter().isEmpty();
    for (QAction* a :
         {FileCloseItem, WindowCascadeItem, WindowTileItem, WindowArrangeItem, WindowMinimizeItem})
        a->setEnabled(e);
    sbUnterstrich->setEnabled(e);
    btnClose->setEnabled(e);
    FensterListe();
}

void THauptDlg::cbUnterStrichClick() {
    const bool d = sbUnterstrich->Down();
    for (TTalvoBetrachter* b : Betrachter()) b->SetUnterstrich(d);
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
        QString caption = w->windowTitle();
        caption.replace(u'&', QStringLiteral("&&"));
        QAction* a = Window1->addAction(
            (i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1)) +
            caption);
        a->setCheckable(true);
        a->setChecked(w == active);
        connect(a, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
        fensterAktionen_.append(a);
    }
}
