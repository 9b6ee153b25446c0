// The main window's menu and tool bar: one action per command, shared by the
// menu item and its button; the one place that decides what is enabled; the
// lists of open windows and of files opened last.
#include <QActionGroup>
#include <QLayout>
#include <QMenuBar>

#include "Cp1252.h"
#include "Orv_ini.h"
#include "TApplication.h"
#include "TIniFile.h"
#include "TMdiArea.h"
#include "TSpeedButton.h"
#include "Talvo_Bilder.h"
#include "Talvo_Fenster.h"
#include "Talvo_Zuletzt.h"
#include "Talvo_main.h"

namespace {

// "&1 name" for the first nine entries of a menu list.
QString MenuText(int nummer, QString text) {
    text.replace(u'&', QStringLiteral("&&"));
    return (nummer <= 9 ? QStringLiteral("&%1 ") : QStringLiteral("%1 ")).arg(nummer) + text;
}

}  // namespace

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
    FileLexikaItem =
        action(file1, QStringLiteral("&Ordner der Datenlexika…"), &THauptDlg::FileLexikaItemClick);
    FileLexikaRemoveItem = action(file1, QStringLiteral("Ordner der Datenlexika en&tfernen"),
                                  &THauptDlg::FileLexikaRemoveItemClick);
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
    FilePruefenItem = betrachter(file1, QStringLiteral("&Prüfen"), QKeySequence(Qt::Key_F7),
                                 [](TTalvoBetrachter& b) { b.Pruefen(); });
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
    // The two sets of old keep their letters; the others take their last
    // digit, which tells them apart.
    for (const TZeichensatz satz : kZeichensaetze) {
        QString text = QString::fromLatin1(ZeichensatzName(satz));
        text.insert(
            satz == TZeichensatz::Cp1252 || satz == TZeichensatz::Utf8 ? 0 : text.size() - 1, u'&');
        QAction* a = wahl(text);
        a->setData(static_cast<int>(satz));
        ViewZeichensatzItems[static_cast<std::size_t>(satz)] = a;
    }
    ViewZeichensatzCp1252Item =
        ViewZeichensatzItems[static_cast<std::size_t>(TZeichensatz::Cp1252)];
    ViewZeichensatzUtf8Item = ViewZeichensatzItems[static_cast<std::size_t>(TZeichensatz::Utf8)];
    ViewZeichensatzAutoItem->setChecked(true);
    connect(gruppe, &QActionGroup::triggered, this,
            [this](QAction* a) { RunHandler([&] { ViewZeichensatzItemClick(a); }); });

    view1->addSeparator();
    // Per window; the check mark follows the window in front.
    ViewZeilenItem = view1->addAction(QStringLiteral("Zeilen der &Datei"));
    ViewZeilenItem->setCheckable(true);
    ViewZeilenItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(ViewZeilenItem, &QAction::triggered, this, [this](bool an) {
        RunHandler([&] {
            if (TTalvoBetrachter* b = AktiverBetrachter()) b->SetZeilenAnsicht(an);
        });
    });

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

void THauptDlg::UpdateMenuItems() {
    const bool e = !Betrachter().isEmpty();
    // The tool buttons show these actions and follow them.
    for (QAction* a :
         {FileCloseItem, FileReloadItem, ViewUnderscoreItem, ViewAufbereitetItem,
          ViewZeichensatzAutoItem, WindowCascadeItem, WindowTileItem, WindowArrangeItem,
          WindowMinimizeItem, FilePruefenItem, FileExportItem, EditFindItem, EditFindNextItem,
          EditFindPrevItem, EditFilterItem, EditGotoItem, ViewZeilenItem})
        a->setEnabled(e);
    for (QAction* a : ViewZeichensatzItems) a->setEnabled(e);
    FileLexikonRemoveItem->setEnabled(lexikon_ != nullptr);
    FileLexikaRemoveItem->setEnabled(!lexikonOrdner_.empty());
    FileRecentMenu->setEnabled(!TZuletzt(IniDatei()).Liste().empty());
    FolgeBetrachter();
    FensterListe();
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
