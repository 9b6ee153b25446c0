// The file open dialog: filters as "description|pattern|..." pairs, matched
// without regard to case; one file per choice, which need not exist.
#pragma once

#include <QString>
#include <string>

class QWidget;

class TOpenDialog {
  public:
    explicit TOpenDialog(QWidget* owner) : owner_(owner) {}

    QString Filter;       // "ADIS-Dateien|*.ADS|Alle Dateien|*.*"
    int FilterIndex = 1;  // the pair selected when the dialog opens, from 1
    std::string InitialDir;
    std::string FileName;  // the chosen file, as bytes

    // Shows the dialog modally; false when the user cancels.
    bool Execute();

  private:
    QWidget* owner_;
};
