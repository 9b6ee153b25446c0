// Files handed to the main window from outside: the command line at the first
// activation, a later start of the program, a drop, the recent-files list.
// Asks before opening many, opens them in order (names that arrive while a
// load lets events through wait for the running call) and gathers the notes
// for the status bar into one line. A part of the main window (THauptDlg),
// which forwards here.
#pragma once

#include <QStringList>
#include <deque>
#include <string>
#include <vector>

class QDragEnterEvent;
class QDropEvent;
class THauptDlg;

class THauptUebergabe {
  public:
    explicit THauptUebergabe(THauptDlg& dlg) : d_(dlg) {}

    // See THauptDlg::Uebernehmen.
    void Uebernehmen(std::vector<std::string> namen);
    // Asks where there are many (VieleOeffnen), then opens them.
    void Oeffne(std::vector<std::string> namen);
    // See THauptDlg::OeffneDateien.
    std::vector<std::string> OeffneDateien(const std::vector<std::string>& namen);
    // A note for the status bar, shown at once unless files are being opened.
    void Notiz(const QString& text);
    void DragEnter(QDragEnterEvent* event);
    void Drop(QDropEvent* event);

  private:
    void NachVorn();
    // Asks before opening more than THauptDlg::kVieleDateien files at once;
    // false where none are to open, names cut where only the first are.
    bool VieleOeffnen(std::vector<std::string>& namen);
    // Shows the notes gathered for the status bar, in one line; while files
    // are being opened they wait for the end.
    void NotizenZeigen();

    THauptDlg& d_;
    bool oeffnet_ = false;
    std::deque<std::string> warteschlange_;
    QStringList notizen_;
};
