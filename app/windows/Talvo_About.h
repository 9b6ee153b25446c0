// The modal information window: program name, version and a picture; OK,
// Return or Esc closes it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutDlg(QWidget* parent = nullptr);

    QLabel* ProductName;
    QLabel* Version;
    QLabel* ProgramIcon;
    QPushButton* OKButton;
};
