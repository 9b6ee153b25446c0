#include "TKontextTaste.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

namespace {

class TKontextTaste : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool menue = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
        const bool f10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        QWidget* fokus = QApplication::focusWidget();
        if ((!menue && !f10) || !fokus || watched != fokus) return false;
        // An item view takes its menu on the viewport, at the current item.
        QWidget* ziel = fokus;
        QPoint pos = fokus->rect().center();
        if (auto* view = qobject_cast<QAbstractItemView*>(fokus)) {
            ziel = view->viewport();
            const QRect item = view->visualRect(view->currentIndex());
            pos = item.isValid() ? item.center() : QPoint(4, 4);
            // A widget whose owner makes the menu on request hears of it as from a mouse.
            if (view->contextMenuPolicy() == Qt::CustomContextMenu) {
                emit view->customContextMenuRequested(pos);
                return true;
            }
        }
        QContextMenuEvent kontext(QContextMenuEvent::Keyboard, pos, ziel->mapToGlobal(pos));
        QApplication::sendEvent(ziel, &kontext);
        return true;
    }
};

}  // namespace

void InstalliereKontextTaste(QApplication& app) { app.installEventFilter(new TKontextTaste(&app)); }
