/*
 * Scales the grids and trees of the MDI windows in fixed percent levels. ZoomeBereich keeps a
 * pane's original font and its present level on the pane itself, so fonts are computed from the
 * start size, while a grid's shown widths go from the old level to the new. TZoom holds one level
 * for the whole area: menu commands and Ctrl+wheel end in SetProzent, which stores it and has
 * Anwenden pass it on. Anwenden also runs when the active window changes, which is how a new
 * window gets the level.
 */
#include "Talvo_Zoom.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTreeView>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "Orv_ini.h"
#include "TDrawGrid.h"
#include "TIniFile.h"
#include "TMdiArea.h"
#include "Uebersetzt.h"

namespace {

// What a pane was made with, kept on it the first time it is zoomed.
constexpr const char* kSchrift = "talvoZoomSchrift";
constexpr const char* kZeile = "talvoZoomZeile";
constexpr const char* kSpalte = "talvoZoomSpalte";
// The level the pane is drawn at now; where it is missing, the pane is at 100.
constexpr const char* kStufe = "talvoZoom";
constexpr const char* kRad = "talvoZoomRad";

// wert * neu / alt, at least one pixel.
int Mal(int wert, int neu, int alt = 100) {
    // Rounded to the nearest pixel: 17 at 125 percent is 21.25, so 21; 80 going from 125 to 150 is
    // 96.
    return std::max(1, static_cast<int>(std::lround(wert * static_cast<double>(neu) / alt)));
}

QFont Skaliert(QFont font, int prozent) {
    // A font has its size either in pixels or in points, and the one not in use reads -1, so only
    // the one it was set with is scaled.
    if (font.pixelSize() > 0) {
        font.setPixelSize(Mal(font.pixelSize(), prozent));
    } else if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * prozent / 100.0);
    }
    return font;
}

void ZoomeGrid(TDrawGrid& grid, int alt, int neu) {
    // Taken before the defaults are overwritten below; on later calls they are already scaled, so
    // the kept ones must stand.
    if (!grid.property(kZeile).isValid()) {
        grid.setProperty(kZeile, grid.DefaultRowHeight());
        grid.setProperty(kSpalte, grid.DefaultColWidth());
    }
    // The widths shown now, also those the user dragged, keep their share;
    // setting the defaults would reset them.
    std::vector<int> breiten(static_cast<std::size_t>(grid.ColCount()));
    for (std::size_t c = 0; c < breiten.size(); ++c)
        breiten[c] = Mal(grid.ColWidths(static_cast<int>(c)), neu, alt);
    std::vector<int> titel(static_cast<std::size_t>(grid.FixedRows()));
    for (std::size_t r = 0; r < titel.size(); ++r)
        titel[r] = Mal(grid.RowHeights(static_cast<int>(r)), neu, alt);
    grid.SetDefaultRowHeight(Mal(grid.property(kZeile).toInt(), neu));
    grid.SetDefaultColWidth(Mal(grid.property(kSpalte).toInt(), neu));
    grid.SetColWidths(breiten);
    for (std::size_t r = 0; r < titel.size(); ++r)
        grid.SetRowHeights(static_cast<int>(r), titel[r]);
}

}  // namespace

void ZoomeBereich(QWidget& pane, int prozent) {
    const int alt = pane.property(kStufe).isValid() ? pane.property(kStufe).toInt() : 100;
    // Makes Anwenden cheap to repeat: only panes not yet at the level are touched.
    if (alt == prozent) return;
    if (!pane.property(kSchrift).isValid()) pane.setProperty(kSchrift, pane.font());
    // The font first: a grid measures its columns in it.
    pane.setFont(Skaliert(pane.property(kSchrift).value<QFont>(), prozent));
    if (auto* grid = qobject_cast<TDrawGrid*>(&pane)) ZoomeGrid(*grid, alt, prozent);
    pane.setProperty(kStufe, prozent);
}

TZoom::TZoom(TMdiArea& mdi, QMenu& menu, QObject* parent) : QObject(parent), mdi_(mdi) {
    groesser_ = menu.addAction(Tr("TZoom", "&Vergrößern"));
    groesser_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    kleiner_ = menu.addAction(Tr("TZoom", "Ver&kleinern"));
    kleiner_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    normal_ = menu.addAction(Tr("TZoom", "&Normale Größe"));
    normal_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(groesser_, &QAction::triggered, this, &TZoom::Groesser);
    connect(kleiner_, &QAction::triggered, this, &TZoom::Kleiner);
    connect(normal_, &QAction::triggered, this, [this] { SetProzent(kNormal); });
    connect(&mdi_, &TMdiArea::ActiveFormChange, this, &TZoom::Anwenden);
    const std::string gemerkt = IniDatei().ReadString("Setup", "Zoom", "100");
    bool ok = false;
    const int p = QString::fromStdString(gemerkt).toInt(&ok);
    // SetProzent compares with the level in force, so that is set first; a stored value that is no
    // number leaves it at 100 and the file unchanged.
    prozent_ = kNormal;
    if (ok) SetProzent(p);
}

void TZoom::SetProzent(int prozent) {
    // The nearest level: a value edited by hand still lands on one.
    const int* naechste = std::min_element(
        std::begin(kStufen), std::end(kStufen),
        [&](int a, int b) { return std::abs(a - prozent) < std::abs(b - prozent); });
    // Of two levels equally near, the smaller wins: 95 becomes 90. Values outside the range land
    // on its ends, 999 on 300.
    const int neu = *naechste;
    groesser_->setEnabled(neu < kStufen[std::size(kStufen) - 1]);
    kleiner_->setEnabled(neu > kStufen[0]);
    // The stored text counts as well: with 97 in the settings the level is already 100, yet the
    // file still has to be brought to it.
    if (neu == prozent_ && IniDatei().ReadString("Setup", "Zoom", "100") == std::to_string(neu))
        return;
    prozent_ = neu;
    IniDatei().WriteString("Setup", "Zoom", std::to_string(neu));
    Anwenden();
}

void TZoom::Groesser() {
    // The first level strictly above the present one; at 300 there is none and nothing happens.
    const int* n = std::upper_bound(std::begin(kStufen), std::end(kStufen), prozent_);
    if (n != std::end(kStufen)) SetProzent(*n);
}

void TZoom::Kleiner() {
    // Finds the present level itself, so the step down is the one before it; at 50 there is none.
    const int* n = std::lower_bound(std::begin(kStufen), std::end(kStufen), prozent_);
    if (n != std::begin(kStufen)) SetProzent(*std::prev(n));
}

void TZoom::Anwenden() {
    for (QMdiSubWindow* fenster : mdi_.subWindowList()) {
        for (QAbstractScrollArea* pane : fenster->findChildren<QAbstractScrollArea*>()) {
            // The grids and trees of the window itself, not a window of its own.
            if (pane->window() != fenster->window()) continue;
            if (!qobject_cast<TDrawGrid*>(pane) && !qobject_cast<QTreeView*>(pane)) continue;
            ZoomeBereich(*pane, prozent_);
            // Wheel events arrive at the viewport; the mark keeps repeated runs from installing
            // the filter again.
            if (!pane->viewport()->property(kRad).toBool()) {
                pane->viewport()->setProperty(kRad, true);
                pane->viewport()->installEventFilter(this);
            }
        }
    }
}

bool TZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
    auto* rad = static_cast<QWheelEvent*>(event);
    if (!(rad->modifiers() & Qt::ControlModifier)) return false;
    // A notch is a level; a touchpad's parts of one add up.
    rad_ += rad->angleDelta().y();
    // Three events of 50 make 150: one step, and 30 is kept for the next.
    for (; rad_ >= 120; rad_ -= 120) Groesser();
    for (; rad_ <= -120; rad_ += 120) Kleiner();
    rad->accept();
    return true;
}
