// A bar above a view that says what the view cannot show, with buttons for
// what can be done about it; hidden while there is nothing to say.
#pragma once

#include <QFrame>
#include <QList>

class QAction;
class QHBoxLayout;
class QLabel;

class TMeldeLeiste : public QFrame {
    Q_OBJECT
  public:
    explicit TMeldeLeiste(QWidget* parent = nullptr);

    // Shows text with a button per action (the actions stay the caller's).
    void Zeige(const QString& text, const QList<QAction*>& knoepfe = {});
    void Verbirg();
    [[nodiscard]] QString Text() const;
    [[nodiscard]] QList<QAction*> Knoepfe() const { return knoepfe_; }

  private:
    QLabel* text_;
    QHBoxLayout* layout_;
    QList<QAction*> knoepfe_;
    QList<QWidget*> buttons_;
};
