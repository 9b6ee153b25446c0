// A flat tool bar button with a picture in a normal and a disabled state, a
// hint "short|long" of which the short part is the tool tip, and an optional
// toggle that stays down until clicked again.
#pragma once

#include <QToolButton>

class TSpeedButton : public QToolButton {
    Q_OBJECT
  public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    void SetGlyph(const QPixmap& normal, const QPixmap& disabled);
    void SetHint(const QString& hint);
    void SetToggle(bool toggle) { setCheckable(toggle); }
    [[nodiscard]] bool Down() const { return isChecked(); }
};
