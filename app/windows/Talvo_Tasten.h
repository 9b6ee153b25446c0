// The table of keys: every command of the menus with its shortcuts, read off
// the actions themselves so that it cannot drift from them, and the keys the
// grid, the panes and the find bar know beside the menus. Shown by
// "Hilfe › Tastenkürzel"; the manual page has the same table.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QMenuBar;

struct TTaste {
    QString befehl;  // "Datei › Öffnen…", or what a key does where it is
    QString tasten;  // in the platform's words, several separated by ", "
};

// The menus' commands that have a shortcut, in the menus' order, then the
// keys beside the menus.
[[nodiscard]] std::vector<TTaste> Tastenkuerzel(const QMenuBar& leiste);
// The keys of the grid, the panes and the find bar, which no menu holds.
[[nodiscard]] std::vector<TTaste> WeitereTasten();

class TTastenDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TTastenDialog(const QMenuBar& leiste, QWidget* parent = nullptr);
};
