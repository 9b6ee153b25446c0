// The main window's viewer windows in its MDI area: the list of them, the one
// in front, their arrangement, a new one taken in, and following the one in
// front (its place in the status bar, the commands that depend on it). A part
// of the main window (THauptDlg), which forwards here.
#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <vector>

class QLabel;
class THauptDlg;
class TMdiArea;
class TTalvoBetrachter;

class THauptMdi {
  public:
    // ort: the status bar's field for the place in the viewer in front.
    THauptMdi(THauptDlg& dlg, TMdiArea& mdi, QLabel& ort) : d_(dlg), mdi_(mdi), ort_(ort) {}
    ~THauptMdi();
    THauptMdi(const THauptMdi&) = delete;
    THauptMdi& operator=(const THauptMdi&) = delete;

    [[nodiscard]] QList<TTalvoBetrachter*> Betrachter() const;
    // The viewer window in front, or none.
    [[nodiscard]] TTalvoBetrachter* Aktiver() const;
    // Takes a new viewer window in, maximized, with the program's icon.
    void Hinzu(TTalvoBetrachter* b);
    void Ueberlappend();
    void Nebeneinander();
    void SymboleAnordnen();
    void AlleVerkleinern();
    // Follows the viewer in front: its current cell and its notices.
    void Folgen();
    // Shows the place in the viewer followed and enables its commands.
    void ZeigeOrt();

  private:
    // Drops what Folgen connected, and only that: others follow the viewer too.
    void Loesen();

    THauptDlg& d_;
    TMdiArea& mdi_;
    QLabel& ort_;
    QPointer<TTalvoBetrachter> verbunden_;
    std::vector<QMetaObject::Connection> verbindungen_;
};
