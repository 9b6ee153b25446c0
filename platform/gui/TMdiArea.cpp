#include "TMdiArea.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <algorithm>

TMdiArea::TMdiArea(QWidget* parent) : QMdiArea(parent) {
    setBackground(palette().brush(QPalette::Dark));  // the application-workspace colour
    connect(this, &QMdiArea::subWindowActivated, this, &TMdiArea::ActiveFormChange);
}

void TMdiArea::AddChild(QMdiSubWindow* child) {
    addSubWindow(child);
    // The child's own menu would close it on the keys of the frame's Close
    // command too; one command per key, the frame's.
    if (QMenu* menu = child->systemMenu())
        for (QAction* a : menu->actions()) a->setShortcuts({});
    // The area still lists a child while it is being destroyed; tell listeners
    // once it is gone.
    connect(child, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &TMdiArea::ActiveFormChange); });
    emit ActiveFormChange();
}

namespace {
constexpr char kClosing[] = "talvoClosing";
}  // namespace

void TMdiArea::SetClosing(QMdiSubWindow* child, bool closing) {
    child->setProperty(kClosing, closing);
}

QList<QMdiSubWindow*> TMdiArea::Children() const {
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* w : subWindowList(CreationOrder))
        if (!w->property(kClosing).toBool()) children.append(w);
    return children;
}

QMdiSubWindow* TMdiArea::ActiveChild() const {
    // The current child stays current while another program has the focus,
    // so a command that reaches us then still finds its window.
    QMdiSubWindow* active = currentSubWindow();
    return active && !active->property(kClosing).toBool() ? active : nullptr;
}

void TMdiArea::Cascade() {
    QList<QMdiSubWindow*> normal;
    for (QMdiSubWindow* w : Children())
        if (!w->isMinimized()) normal.append(w);
    if (normal.isEmpty()) return;
    // The active window goes last, on top of the others.
    if (QMdiSubWindow* active = ActiveChild(); normal.removeOne(active)) normal.append(active);
    const QRect area = viewport()->rect();
    // Each window two thirds of the area, each one a title bar further down and right.
    const QSize size(std::max(1, area.width() * 2 / 3), std::max(1, area.height() * 2 / 3));
    const int step = std::max(8, normal.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight,
                                                                      nullptr, normal.first()));
    const int fits = std::max(
        1,
        std::min((area.width() - size.width()) / step, (area.height() - size.height()) / step) + 1);
    for (int i = 0; i < normal.size(); ++i) {
        QMdiSubWindow* w = normal[i];
        w->showNormal();
        const int offset = (i % fits) * step;
        w->setGeometry(QRect(QPoint(offset, offset), size));
        w->raise();
    }
}

void TMdiArea::TileHorizontal() {
    QList<QMdiSubWindow*> normal;
    bool icons = false;
    for (QMdiSubWindow* w : Children()) {
        if (w->isMinimized()) {
            icons = true;
        } else {
            normal.append(w);
        }
    }
    if (normal.isEmpty()) return;
    const QRect area = viewport()->rect();
    // Like the classic frame, keep the icon row at the bottom free.
    const int iconRow = icons ? normal.first()->minimumSizeHint().height() : 0;
    const int height = std::max(1, (area.height() - iconRow) / static_cast<int>(normal.size()));
    for (int i = 0; i < normal.size(); ++i) {
        normal[i]->showNormal();
        normal[i]->setGeometry(0, i * height, area.width(), height);
    }
}

void TMdiArea::ArrangeIcons() {
    const QRect area = viewport()->rect();
    int x = 0;
    int top = -1;
    for (QMdiSubWindow* w : Children()) {
        if (!w->isMinimized()) continue;
        const QSize size = w->size();
        if (top < 0) top = area.height() - size.height();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            top -= size.height();
        }
        w->move(x, top);
        x += size.width();
    }
}

void TMdiArea::MinimizeAll() {
    const QList<QMdiSubWindow*> children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->showMinimized();
}
