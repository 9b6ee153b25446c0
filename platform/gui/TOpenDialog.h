// The file open dialog: filters as "description|pattern|..." pairs, matched
// without regard to case; one or more existing files per choice.
#pragma once

#include <QString>
#include <string>
#include <vector>

class QWidget;

class TOpenDialog {
  public:
    explicit TOpenDialog(QWidget* owner) : owner_(owner) {}

    QString Filter;       // "ADIS-Dateien|*.ADS|Alle Dateien|*.*"
    int FilterIndex = 1;  // the pair selected when the dialog opens, from 1
    std::string InitialDir;
    std::vector<std::string> Files;  // the chosen files in the dialog's order, as bytes

    // Shows the dialog modally; false when the user cancels.
    bool Execute();

  private:
    QWidget* owner_;
};
