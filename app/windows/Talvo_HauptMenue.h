// The main window's menu and tool bar: one action per command, shared by the
// menu item and its button; the one place that decides what is enabled, from
// the main window and the viewer window in front; the lists of open windows
// and of files opened last. A part of the main window (THauptDlg), which keeps
// the actions and forwards here.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QWidget;
class THauptDlg;
class TTalvoBetrachter;

class THauptMenue {
  public:
    explicit THauptMenue(THauptDlg& dlg) : d_(dlg) {}

    // Makes the menus and the tool bar under them in client.
    void Erzeuge(QWidget* client);
    // See THauptDlg::UpdateMenuItems.
    void Folgen();
    // The viewer's commands follow the state of the viewer in front (or
    // none): an entity shown, its work running, its lines shown.
    void BefehleFolgen(TTalvoBetrachter* b);

  private:
    using THandler = void (THauptDlg::*)();
    using TBefehl = void (*)(TTalvoBetrachter&);
    // A command of the main window, and one of the viewer in front.
    QAction* Aktion(QMenu* menu, const QString& caption, THandler handler,
                    const QList<QKeySequence>& keys = {});
    QAction* Betrachter(QMenu* menu, const QString& caption, const QKeySequence& keys,
                        TBefehl befehl);
    void DateiMenue();
    void BearbeitenMenue();
    void AnsichtMenue();
    void FensterMenue();
    void Werkzeuge(QWidget* client);
    void ZuletztListe();
    void FensterListe();

    THauptDlg& d_;
    QList<QAction*> fensterAktionen_;
};
