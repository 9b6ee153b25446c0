// The modal information window: program name, version and a picture.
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

  protected:
    // There is no cancel button: Esc does nothing.
    void keyPressEvent(QKeyEvent* event) override;
};
