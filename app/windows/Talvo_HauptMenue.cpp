/*
 * Builds the main window's menus and tool bar and keeps their enabled and checked states current.
 * Erzeuge makes the menus before the buttons, because the buttons take over actions the menus have
 * stored in the main window. A command goes either to a method of the main window or to the viewer
 * in front. Folgen sets the states that depend on the open windows, then calls THauptMdi::Folgen,
 * which comes back through ZeigeOrt to BefehleFolgen for those that depend on the viewer in front.
 */
#include "Talvo_HauptMenue.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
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
#include "Talvo_Handbuch.h"
#include "Talvo_HauptMdi.h"
#include "Talvo_Sicht.h"
#include "Talvo_SprachMenue.h"
#include "Talvo_Tasten.h"
#include "Talvo_Zoom.h"
#include "Talvo_Zuletzt.h"
#include "Talvo_main.h"
#include "Uebersetzt.h"

namespace {

// "&1 name" for the first nine entries of a menu list.
QString MenuText(int nummer, QString text) {
    // A single & would mark a shortcut letter; doubled, it is shown as itself. Entry 3 with the
    // text "a&b" becomes "&3 a&&b".
    text.replace(u'&', QStringLiteral("&&"));
    // From the tenth entry on the number carries no shortcut mark, as one digit key cannot name
    // it: entry 10 starts with "10 ". The text is added after arg() has run, so a "%1" inside a
    // file name stays as it is.
    return (nummer <= 9 ? QStringLiteral("&%1 ") : QStringLiteral("%1 ")).arg(nummer) + text;
}

}  // namespace

void THauptMenue::Erzeuge(QWidget* client) {
    // The order of these calls is the order of the menus in the bar.
    DateiMenue();
    BearbeitenMenue();
    AnsichtMenue();
    FensterMenue();
    QMenu* help1 = d_.menuBar()->addMenu(Tr("THauptMenue", "&Hilfe"));
    QAction* tasten = help1->addAction(Tr("THauptMenue", "&Tastenkürzel"));
    QObject::connect(tasten, &QAction::triggered, &d_, [this] {
        TTastenDialog dialog(*d_.menuBar(), &d_);
        dialog.exec();
    });
    HandbuchAktion(*help1, &d_);
    d_.HelpAboutItem = Aktion(help1, Tr("THauptMenue", "Inf&o"), &THauptDlg::HelpAboutItemClick);
    Werkzeuge(client);
}

QAction* THauptMenue::Aktion(QMenu* menu, const QString& caption, THandler handler,
                             const QList<QKeySequence>& keys) {
    QAction* a = menu->addAction(caption);
    // Each key in the list triggers the command, and the menu shows the first: "Schließen" shows
    // Ctrl+W and also answers to Ctrl+F4. An empty list leaves the command without a key.
    a->setShortcuts(keys);
    // The handler is captured by value, since the click comes long after this call has returned.
    // With d_ as the context object the connection ends when the main window is destroyed.
    QObject::connect(a, &QAction::triggered, &d_,
                     [this, handler] { RunHandler([&] { (d_.*handler)(); }); });
    return a;
}

// One action serves whichever viewer is in front: the viewer is looked up at the click, not here,
// and without one the click does nothing. The action starts disabled until Folgen or BefehleFolgen
// enables it. TBefehl is a plain function pointer, so a lambda passed here must not capture
// anything.
QAction* THauptMenue::Betrachter(QMenu* menu, const QString& caption, const QKeySequence& keys,
                                 TBefehl befehl) {
    QAction* a = menu->addAction(caption);
    a->setShortcut(keys);
    a->setEnabled(false);
    QObject::connect(a, &QAction::triggered, &d_, [this, befehl] {
        RunHandler([&] {
            if (TTalvoBetrachter* b = d_.AktiverBetrachter()) befehl(*b);
        });
    });
    return a;
}

void THauptMenue::DateiMenue() {
    QMenu* file1 = d_.menuBar()->addMenu(Tr("THauptMenue", "&Datei"));
    d_.FileOpenItem = Aktion(file1, Tr("THauptMenue", "Ö&ffnen"), &THauptDlg::FileOpenItemClick,
                             {QKeySequence(Qt::CTRL | Qt::Key_O)});
    d_.FileRecentMenu = file1->addMenu(Tr("THauptMenue", "&Zuletzt geöffnet"));
    // Filled only when the submenu is about to open, so it shows the list as it is at that moment.
    QObject::connect(d_.FileRecentMenu, &QMenu::aboutToShow, &d_, [this] { ZuletztListe(); });
    d_.FileReloadItem = Aktion(file1, Tr("THauptMenue", "&Neu laden"),
                               &THauptDlg::FileReloadItemClick, {QKeySequence(Qt::Key_F5)});
    d_.FileCloseItem =
        Aktion(file1, Tr("THauptMenue", "S&chließen"), &THauptDlg::FileCloseItemClick,
               {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)});
    file1->addSeparator();
    d_.FileLexikonItem =
        Aktion(file1, Tr("THauptMenue", "Daten&lexikon laden…"), &THauptDlg::FileLexikonItemClick);
    d_.FileLexikonRemoveItem = Aktion(file1, Tr("THauptMenue", "Datenlexikon &entfernen"),
                                      &THauptDlg::FileLexikonRemoveItemClick);
    d_.FileLexikaItem = Aktion(file1, Tr("THauptMenue", "&Ordner der Datenlexika…"),
                               &THauptDlg::FileLexikaItemClick);
    d_.FileLexikaRemoveItem = Aktion(file1, Tr("THauptMenue", "Ordner der Datenlexika en&tfernen"),
                                     &THauptDlg::FileLexikaRemoveItemClick);
    file1->addSeparator();
    d_.FilePruefenItem = Betrachter(file1, Tr("THauptMenue", "&Prüfen"), QKeySequence(Qt::Key_F7),
                                    [](TTalvoBetrachter& b) { b.Pruefen(); });
    d_.FileExportItem = Betrachter(file1, Tr("THauptMenue", "E&xportieren…"), {},
                                   [](TTalvoBetrachter& b) { b.Exportieren(); });
    d_.FileVergleichItem =
        Aktion(file1, Tr("THauptMenue", "&Vergleichen mit…"), &THauptDlg::FileVergleichItemClick);
    file1->addSeparator();
    d_.FileExitItem = Aktion(file1, Tr("THauptMenue", "&Beenden"), &THauptDlg::FileExitItemClick,
                             {QKeySequence(Qt::CTRL | Qt::Key_Q)});
}

void THauptMenue::BearbeitenMenue() {
    QMenu* edit1 = d_.menuBar()->addMenu(Tr("THauptMenue", "&Bearbeiten"));
    d_.EditFindItem =
        Betrachter(edit1, Tr("THauptMenue", "&Suchen…"), QKeySequence(Qt::CTRL | Qt::Key_F),
                   [](TTalvoBetrachter& b) { b.ZeigeSuche(); });
    // The flag passed to SucheWeiter is the direction: true searches forwards, false backwards.
    d_.EditFindNextItem =
        Betrachter(edit1, Tr("THauptMenue", "&Weitersuchen"), QKeySequence(Qt::Key_F3),
                   [](TTalvoBetrachter& b) { b.SucheWeiter(true); });
    d_.EditFindPrevItem = Betrachter(edit1, Tr("THauptMenue", "&Rückwärts suchen"),
                                     QKeySequence(Qt::SHIFT | Qt::Key_F3),
                                     [](TTalvoBetrachter& b) { b.SucheWeiter(false); });
    edit1->addSeparator();
    d_.EditFilterItem = Betrachter(edit1, Tr("THauptMenue", "&Filter…"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                                   [](TTalvoBetrachter& b) { b.FilterDialog(); });
    d_.EditFilterOffItem = Betrachter(edit1, Tr("THauptMenue", "Filter &aufheben"), {},
                                      [](TTalvoBetrachter& b) { b.FilterAufheben(); });
    edit1->addSeparator();
    d_.EditGotoItem =
        Betrachter(edit1, Tr("THauptMenue", "&Gehe zu Zeile…"), QKeySequence(Qt::CTRL | Qt::Key_G),
                   [](TTalvoBetrachter& b) { b.GeheZuDialog(); });
    edit1->addSeparator();
    // For every window, and kept for the next start.
    QAction* ohneLeer = edit1->addAction(Tr("THauptMenue", "Ohne &Leerzeichen am Ende kopieren"));
    ohneLeer->setCheckable(true);
    // Only "1" counts as on; a missing entry reads as "0" and so as off.
    ohneLeer->setChecked(IniDatei().ReadString("Setup", "OhneLeerAmEnde", "0") == "1");
    // The toggled signal is connected further down, so setChecked has told nobody yet and the
    // value is handed on here. Connecting first would write a "1" just read straight back to the
    // file.
    TEntitaetsSicht::SetKopieOhneLeerAmEnde(ohneLeer->isChecked());
    QObject::connect(ohneLeer, &QAction::toggled, &d_, [](bool an) {
        TEntitaetsSicht::SetKopieOhneLeerAmEnde(an);
        IniDatei().WriteString("Setup", "OhneLeerAmEnde", an ? "1" : "0");
    });
}

void THauptMenue::AnsichtMenue() {
    QMenu* view1 = d_.menuBar()->addMenu(Tr("THauptMenue", "&Ansicht"));
    d_.ViewUnderscoreItem = view1->addAction(Tr("THauptMenue", "&Leerzeichen als Unterstrich"));
    d_.ViewUnderscoreItem->setCheckable(true);
    // Both switches come back as they were left.
    d_.ViewUnderscoreItem->setChecked(IniDatei().ReadString("Setup", "Unterstriche", "0") == "1");
    QObject::connect(d_.ViewUnderscoreItem, &QAction::toggled, &d_,
                     [this] { RunHandler([this] { d_.cbUnterStrichClick(); }); });
    d_.ViewAufbereitetItem = view1->addAction(Tr("THauptMenue", "&Werte aufbereiten"));
    d_.ViewAufbereitetItem->setCheckable(true);
    d_.ViewAufbereitetItem->setChecked(IniDatei().ReadString("Setup", "WerteAufbereiten", "0") ==
                                       "1");
    QObject::connect(d_.ViewAufbereitetItem, &QAction::toggled, &d_,
                     [this] { RunHandler([this] { d_.ViewAufbereitetItemClick(); }); });
    QMenu* zeichensatz = view1->addMenu(Tr("THauptMenue", "&Zeichensatz"));
    // An action group is exclusive unless told otherwise: checking one character set unchecks the
    // one before. That is why the automatic choice must be in the group as well.
    auto* gruppe = new QActionGroup(&d_);
    auto wahl = [&](const QString& text) {
        QAction* a = zeichensatz->addAction(text);
        a->setCheckable(true);
        gruppe->addAction(a);
        return a;
    };
    d_.ViewZeichensatzAutoItem = wahl(Tr("THauptMenue", "&Automatisch"));
    // The two sets of old keep their letters; the others take their last
    // digit, which tells them apart.
    for (const TZeichensatz satz : kZeichensaetze) {
        QString text = QString::fromLatin1(ZeichensatzName(satz));
        // The position is where the & goes in: 0 puts it before the first letter, and for a name
        // of six characters size() - 1 is 5, just before the last one.
        text.insert(
            satz == TZeichensatz::Cp1252 || satz == TZeichensatz::Utf8 ? 0 : text.size() - 1, u'&');
        QAction* a = wahl(text);
        // The enum value serves twice, as the action's data and as its index in
        // ViewZeichensatzItems, so the array needs a place for each value in kZeichensaetze. The
        // automatic item carries no data, which tells it apart.
        a->setData(static_cast<int>(satz));
        d_.ViewZeichensatzItems[static_cast<std::size_t>(satz)] = a;
    }
    // This and the next are second names for actions already in the array, not further menu items.
    // They can be set only after the loop has filled it.
    d_.ViewZeichensatzCp1252Item =
        d_.ViewZeichensatzItems[static_cast<std::size_t>(TZeichensatz::Cp1252)];
    d_.ViewZeichensatzUtf8Item =
        d_.ViewZeichensatzItems[static_cast<std::size_t>(TZeichensatz::Utf8)];
    d_.ViewZeichensatzAutoItem->setChecked(true);
    // The group's triggered signal comes from the user's choice, not from setChecked.
    // BefehleFolgen can therefore move the mark when another viewer comes to the front without
    // changing that viewer's character set.
    QObject::connect(gruppe, &QActionGroup::triggered, &d_,
                     [this](QAction* a) { RunHandler([&] { d_.ViewZeichensatzItemClick(a); }); });

    view1->addSeparator();
    // Per window; the check mark follows the window in front.
    d_.ViewZeilenItem = view1->addAction(Tr("THauptMenue", "Zeilen der &Datei"));
    d_.ViewZeilenItem->setCheckable(true);
    d_.ViewZeilenItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // Connected to triggered rather than toggled: BefehleFolgen sets this mark from the viewer in
    // front, and with toggled that would call back into the viewer.
    QObject::connect(d_.ViewZeilenItem, &QAction::triggered, &d_, [this](bool an) {
        RunHandler([&] {
            if (TTalvoBetrachter* b = d_.AktiverBetrachter()) b->SetZeilenAnsicht(an);
        });
    });
    d_.ViewStatistikItem =
        Betrachter(view1, Tr("THauptMenue", "Feld&statistik…"), QKeySequence(Qt::CTRL | Qt::Key_T),
                   [](TTalvoBetrachter& b) { b.Feldstatistik(-1); });
    view1->addSeparator();
    new TZoom(*d_.mdi_, *view1, &d_);
    view1->addSeparator();
    SprachMenue(view1, &d_);
}

void THauptMenue::FensterMenue() {
    d_.Window1 = d_.menuBar()->addMenu(Tr("THauptMenue", "&Fenster"));
    d_.WindowCascadeItem =
        Aktion(d_.Window1, Tr("THauptMenue", "Ü&berlappend"), &THauptDlg::WindowCascadeItemClick);
    d_.WindowTileItem =
        Aktion(d_.Window1, Tr("THauptMenue", "&Nebeneinander"), &THauptDlg::WindowTileItemClick);
    d_.WindowArrangeItem = Aktion(d_.Window1, Tr("THauptMenue", "&Symbole anordnen"),
                                  &THauptDlg::WindowArrangeItemClick);
    d_.WindowMinimizeItem = Aktion(d_.Window1, Tr("THauptMenue", "&Alle verkleinern"),
                                   &THauptDlg::WindowMinimizeItemClick);
    // Folgen fills the list too; filling it again just before the menu opens picks up the titles
    // and the window in front as they are then.
    QObject::connect(d_.Window1, &QMenu::aboutToShow, &d_, [this] { FensterListe(); });
}

void THauptMenue::Werkzeuge(QWidget* client) {
    auto* panel = new QWidget(client);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* reihe = new QHBoxLayout(panel);
    reihe->setContentsMargins(0, 2, 0, 2);
    reihe->setSpacing(0);
    // A picture's button is square; a text's as wide as its text in the language shown.
    auto button = [panel, reihe](int abstand, int breite) {
        auto* b = new TSpeedButton(panel);
        if (breite > 0) {
            b->setFixedSize(breite, 25);
        } else {
            b->setMinimumHeight(25);
        }
        reihe->addSpacing(abstand);
        reihe->addWidget(b);
        return b;
    };
    // Each button shows its menu command: one action, one enabled state.
    d_.ExitBtn = button(0, 25);
    d_.ExitBtn->SetAction(d_.FileExitItem, TalvoBilder::Tuer(true), TalvoBilder::Tuer(false));
    d_.ExitBtn->SetHint(Tr("THauptMenue", "Beenden|"));

    d_.OpenBtn = button(4, 25);
    d_.OpenBtn->SetAction(d_.FileOpenItem, TalvoBilder::Ordner(true), TalvoBilder::Ordner(false));
    d_.OpenBtn->SetHint(Tr("THauptMenue", "Öffnen|"));

    d_.btnClose = button(0, 25);
    d_.btnClose->SetAction(d_.FileCloseItem, TalvoBilder::Kreuz(true), TalvoBilder::Kreuz(false));
    d_.btnClose->SetHint(Tr("THauptMenue", "Schließen|"));

    d_.sbUnterstrich = button(5, 0);
    d_.sbUnterstrich->SetAction(d_.ViewUnderscoreItem);
    d_.sbUnterstrich->SetHint(Tr("THauptMenue", "Leerzeichen als Unterstrich|"));

    d_.sbAufbereitet = button(4, 0);
    d_.sbAufbereitet->SetAction(d_.ViewAufbereitetItem);
    d_.sbAufbereitet->SetHint(Tr("THauptMenue",
                                 "Werte aufbereiten: Nachkommastellen, Datum, Uhrzeit "
                                 "und Codes wie gemeint zeigen|"));
    // Takes up the width left over, so the buttons stay together at the start of the row.
    reihe->addStretch(1);

    // The client must already have its layout when Erzeuge is called, since layout() gives null
    // for a widget without one.
    client->layout()->addWidget(panel);
}

void THauptMenue::Folgen() {
    // Counts viewer windows only. EditFilterOffItem and ViewStatistikItem are missing from the
    // list below because BefehleFolgen sets them.
    const bool e = !d_.Betrachter().isEmpty();
    // The tool buttons show these actions and follow them.
    for (QAction* a : {d_.FileCloseItem, d_.FileReloadItem, d_.ViewUnderscoreItem,
                       d_.ViewAufbereitetItem, d_.ViewZeichensatzAutoItem, d_.WindowCascadeItem,
                       d_.WindowTileItem, d_.WindowArrangeItem, d_.WindowMinimizeItem,
                       d_.FilePruefenItem, d_.FileExportItem, d_.EditFindItem, d_.EditFindNextItem,
                       d_.EditFindPrevItem, d_.EditFilterItem, d_.EditGotoItem, d_.ViewZeilenItem})
        a->setEnabled(e);
    for (QAction* a : d_.ViewZeichensatzItems) a->setEnabled(e);
    // A comparison window closes as a viewer window does.
    d_.FileCloseItem->setEnabled(!d_.mdi_->Children().isEmpty());
    d_.FileLexikonRemoveItem->setEnabled(d_.Lexikon() != nullptr);
    d_.FileLexikaRemoveItem->setEnabled(!d_.LexikonOrdner().empty());
    d_.FileRecentMenu->setEnabled(!TZuletzt(IniDatei()).Liste().empty());
    // Must come after the loop, because it ends in BefehleFolgen, which narrows the states set
    // above. For a viewer with neither an entity nor its lines shown, the loop enables the search
    // and this call disables it again.
    d_.mdiTeil_->Folgen();
    FensterListe();
}

void THauptMenue::BefehleFolgen(TTalvoBetrachter* b) {
    // Each test asks for b first, so a null viewer makes all these flags false. Entity 0 is a
    // valid one; a negative number means that none is shown.
    const bool entitaet = b && b->AktEntitaet() >= 0;
    const bool zeilen = b && b->ZeilenAnsicht();
    // A command of a kind of work that runs waits for it: F3 is no second search.
    const bool sucht = b && b->Arbeitet(TFensterArbeit::TArt::Entitaet);
    const bool dateiArbeit = b && b->Arbeitet(TFensterArbeit::TArt::Datei);
    // The two kinds of work block different commands: work on the file holds back checking and
    // exporting, work on an entity holds back searching on, the filter and the statistics. While a
    // file is being checked, F3 can stay enabled.
    d_.FilePruefenItem->setEnabled(b && !dateiArbeit);
    d_.FileExportItem->setEnabled(entitaet && !dateiArbeit);
    d_.EditFindItem->setEnabled(entitaet || zeilen);
    d_.EditFindNextItem->setEnabled((entitaet || zeilen) && !sucht);
    d_.EditFindPrevItem->setEnabled((entitaet || zeilen) && !sucht);
    // The filter needs an entity and is off in the view of lines, whereas the search above works
    // in either.
    d_.EditFilterItem->setEnabled(entitaet && !zeilen && !sucht);
    d_.EditFilterOffItem->setEnabled(b && b->Gefiltert() && !sucht);
    d_.EditGotoItem->setEnabled(entitaet || zeilen);
    d_.ViewZeilenItem->setChecked(zeilen);
    d_.ViewStatistikItem->setEnabled(entitaet && !zeilen && !sucht);
    // No viewer and a viewer without a choice of its own both give an empty value, and both check
    // the automatic item.
    const std::optional<TZeichensatz> wahl = b ? b->ZeichensatzWahl() : std::nullopt;
    (wahl ? d_.ViewZeichensatzItems[static_cast<std::size_t>(*wahl)] : d_.ViewZeichensatzAutoItem)
        ->setChecked(true);
}

void THauptMenue::ZuletztListe() {
    // clear() also deletes the actions the menu owns, and their connections go with them.
    d_.FileRecentMenu->clear();
    const std::vector<std::string> liste = TZuletzt(IniDatei()).Liste();
    for (std::size_t i = 0; i < liste.size(); ++i) {
        // A copy for the lambda, as the list is gone by the time of the click. It keeps the path's
        // bytes; the decoded form is only for display.
        const std::string name = liste[i];
        QAction* a =
            d_.FileRecentMenu->addAction(MenuText(static_cast<int>(i) + 1, DecodeFileName(name)));
        QObject::connect(a, &QAction::triggered, &d_,
                         [this, name] { RunHandler([&] { d_.RecentItemClick(name); }); });
    }
}

void THauptMenue::FensterListe() {
    // Removes just the entries made by the last call; the fixed window commands are not in
    // fensterAktionen_ and stay.
    for (QAction* a : fensterAktionen_) {
        d_.Window1->removeAction(a);
        delete a;
    }
    // Cleared before the early return below, so no pointer to a deleted action is left when the
    // last window has closed.
    fensterAktionen_.clear();
    const QList<QMdiSubWindow*> children = d_.mdi_->Children();
    if (children.isEmpty()) return;
    // The separator is kept with the entries, so the next call removes it as well and none is left
    // without windows below it.
    fensterAktionen_.append(d_.Window1->addSeparator());
    QMdiSubWindow* active = d_.mdi_->ActiveChild();
    for (int i = 0; i < children.size(); ++i) {
        QMdiSubWindow* w = children[i];
        QAction* a = d_.Window1->addAction(MenuText(i + 1, w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == active);
        TMdiArea* mdi = d_.mdi_;
        QObject::connect(a, &QAction::triggered, &d_, [mdi, w] { mdi->setActiveSubWindow(w); });
        fensterAktionen_.append(a);
    }
}
