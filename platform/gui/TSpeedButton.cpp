/*
 * Puts a QAction on a flat button as picture or text; icon and hint are stored on the action, so
 * its other users get them too.
 */
#include "TSpeedButton.h"

#include <QAction>
#include <QIcon>

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TSpeedButton::SetAction(QAction* action, const QPixmap& normal, const QPixmap& disabled) {
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(disabled, QIcon::Disabled);
    action->setIcon(icon);
    action->setIconVisibleInMenu(false);
    setIconSize(normal.size());
    setDefaultAction(action);
}

void TSpeedButton::SetAction(QAction* action) {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setDefaultAction(action);
}

void TSpeedButton::SetHint(const QString& hint) {
    // The button takes the tool tip over from its command whenever that changes.
    if (QAction* action = defaultAction()) {
        // "Open|Opens a file" gives "Open"; a hint without a bar is used whole.
        action->setToolTip(hint.section(u'|', 0, 0));
    } else {
        // Holds only until SetAction, which replaces it with the action's tool tip.
        setToolTip(hint.section(u'|', 0, 0));
    }
}
