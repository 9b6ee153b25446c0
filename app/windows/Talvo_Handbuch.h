// "Hilfe › Handbuch": the manual page talvo(1) as man formats it, in a window
// of its own; where man or the page is missing, a message that says how to
// read it in a terminal.
#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QMenu;

// The page as plain text: the build's own page where the program runs from its
// build folder, else the installed one; empty where man could not format one.
// man: the program that formats it.
[[nodiscard]] QString HandbuchText(const QString& man = QStringLiteral("man"));

// Shows the page, or the message where there is none.
void ZeigeHandbuch(QWidget* eltern, const QString& man = QStringLiteral("man"));

// Adds the command (F1) to menu.
QAction* HandbuchAktion(QMenu& menu, QWidget* eltern);

class THandbuchDialog : public QDialog {
    Q_OBJECT
  public:
    THandbuchDialog(const QString& text, QWidget* parent = nullptr);
};
