// The MDI client area with the window commands of a classic MDI frame.
#pragma once

#include <QList>
#include <QMdiArea>

class QMdiSubWindow;

class TMdiArea : public QMdiArea {
    Q_OBJECT
  public:
    explicit TMdiArea(QWidget* parent = nullptr);

    void AddChild(QMdiSubWindow* child);
    // A child that is closing is still listed by the area until it is gone;
    // it marks itself so that it no longer counts.
    static void SetClosing(QMdiSubWindow* child, bool closing);
    // Children in the order they were made; closing ones are left out.
    [[nodiscard]] QList<QMdiSubWindow*> Children() const;
    // The child the window commands act on, also while the program is inactive.
    [[nodiscard]] QMdiSubWindow* ActiveChild() const;

    // The normal windows overlapping, each two thirds of the area, stepped by a
    // title bar's height; the active one on top.
    void Cascade();
    // Every normal window as wide as the client area, one above the other.
    void TileHorizontal();
    // Minimized windows in a row along the bottom edge, left to right.
    void ArrangeIcons();
    void MinimizeAll();

  signals:
    // The active child changed, a child was opened or one went away.
    void ActiveFormChange();
};
