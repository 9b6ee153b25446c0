// A flat tool bar button that shows a command (QAction) shared with the menu:
// the command's picture in a normal and a disabled state, its tool tip, and
// for a checkable command a toggle that stays down until clicked again.
#pragma once

#include <QToolButton>

class TSpeedButton : public QToolButton {
    Q_OBJECT
  public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    // Shows the command; its picture goes on the command, hidden in menus.
    void SetAction(QAction* action, const QPixmap& normal, const QPixmap& disabled);
    // A command shown by its text.
    void SetAction(QAction* action);
    // "short|long": the short part is the command's tool tip.
    void SetHint(const QString& hint);
};
