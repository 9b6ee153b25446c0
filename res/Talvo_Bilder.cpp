/*
 * Paints the pictures with QPainter into pixmaps, from fixed coordinates and colours. The tool bar
 * glyphs start on a transparent pixmap from Leer and, when disabled, pass through Grau, so both
 * states come from one drawing. MaleOrdner draws the folder for the tool bar as well as for the
 * search animation. Nothing is cached: each call paints anew.
 */
#include "Talvo_Bilder.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// The fill is needed because a new QPixmap has undefined content, which would show through
// wherever nothing is painted.
QPixmap Leer(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

QPixmap Grau(const QPixmap& source) {
    // ARGB32 has four bytes per pixel and colours not premultiplied by alpha, which the cast to
    // QRgb and the arithmetic below rely on.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Lifts the grey into 128 to 213 and halves the alpha. The cross's red (200, 20, 20)
            // has grey 81 and becomes 128 + 27 = 155, with alpha 127 where it was opaque.
            const int g = 128 + qGray(line[x]) / 3;
            line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(image);
}

// Draws the back with its tab first, then the front over it. All points are fractions of r, so the
// folder fits a rectangle of any size.
void MaleOrdner(QPainter& p, QRectF r, bool offen) {
    const QColor gelb(250, 210, 60), dunkel(170, 130, 20);
    p.setPen(QPen(dunkel, 1));
    p.setBrush(gelb.darker(110));
    QPainterPath hinten;
    hinten.moveTo(r.left(), r.bottom());
    hinten.lineTo(r.left(), r.top() + r.height() * 0.15);
    hinten.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.15);
    hinten.lineTo(r.left() + r.width() * 0.45, r.top() + r.height() * 0.3);
    hinten.lineTo(r.right() - r.width() * 0.1, r.top() + r.height() * 0.3);
    hinten.lineTo(r.right() - r.width() * 0.1, r.bottom());
    hinten.closeSubpath();
    p.drawPath(hinten);
    p.setBrush(gelb);
    QPainterPath vorne;
    // Slant of the front: its top edge starts s further right and its bottom edge ends s further
    // left. At width 17 the open folder gets 2.55, the closed one 0 and so a plain rectangle.
    const qreal s = offen ? r.width() * 0.15 : 0;
    vorne.moveTo(r.left(), r.bottom());
    vorne.lineTo(r.left() + s, r.top() + r.height() * 0.45);
    vorne.lineTo(r.right(), r.top() + r.height() * 0.45);
    vorne.lineTo(r.right() - s, r.bottom());
    vorne.closeSubpath();
    p.drawPath(vorne);
}

}  // namespace

namespace TalvoBilder {

QPixmap Tuer(bool enabled) {
    QPixmap pix = Leer(16, 16);
    {
        // The inner block ends the painter before pix is read by Grau or returned.
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(90, 60, 30), 1));
        p.setBrush(QColor(60, 60, 60));
        // With coordinates on the half, a pen 1 wide covers whole pixels: around 3.5 it fills
        // exactly column 3, without a blurred edge.
        p.drawRect(QRectF(3.5, 1.5, 9, 13));  // door frame, dark opening
        p.setBrush(QColor(190, 120, 50));
        QPolygonF blatt{{3.5, 1.5}, {8.5, 3.5}, {8.5, 15.5}, {3.5, 14.5}};
        p.drawPolygon(blatt);  // the open door leaf
        p.setBrush(QColor(240, 200, 0));
        p.drawEllipse(QPointF(7.2, 9), 0.8, 0.8);
    }
    return enabled ? pix : Grau(pix);
}

QPixmap Ordner(bool enabled) {
    QPixmap pix = Leer(20, 20);
    {
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        MaleOrdner(p, QRectF(1.5, 3.5, 17, 13), true);
    }
    return enabled ? pix : Grau(pix);
}

QPixmap Kreuz(bool enabled) {
    QPixmap pix = Leer(18, 18);
    {
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 20, 20), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(14, 14));
        p.drawLine(QPointF(14, 4), QPointF(4, 14));
    }
    return enabled ? pix : Grau(pix);
}

QPixmap ProgrammIcon(int size) {
    QPixmap pix = Leer(size, size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Divides by 32.0, as whole numbers would drop the fraction: size 48 scales by 1.5, pen widths
    // included.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(40, 90, 40), 1));
    p.setBrush(QColor(235, 245, 230));
    p.drawRoundedRect(QRectF(2.5, 4.5, 27, 23), 2, 2);
    p.setPen(QPen(QColor(40, 120, 40), 1));
    for (int y = 10; y < 27; y += 4) p.drawLine(QPointF(3, y), QPointF(29, y));
    for (int x = 10; x < 29; x += 7) p.drawLine(QPointF(x, 5), QPointF(x, 27));
    // Painted after the grid, so that it covers the upper ends of the column lines and reads as a
    // header row.
    p.fillRect(QRectF(3, 5, 26, 4.5), QColor(60, 140, 60));
    return pix;
}

QPixmap InfoBild() {
    QPixmap pix(239, 113);
    pix.fill(QColor(230, 240, 225));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Rolling fields under a sky, with a table of values in front.
    p.fillRect(QRect(0, 0, 239, 60), QColor(170, 210, 240));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 170, 70));
    // Both hills reach beyond the picture and are clipped, so only their upper curves show.
    p.drawEllipse(QRectF(-60, 45, 220, 120));
    p.setBrush(QColor(80, 145, 55));
    p.drawEllipse(QRectF(90, 50, 220, 120));
    p.setBrush(QColor(255, 220, 80));
    p.drawEllipse(QRectF(195, 10, 26, 26));
    p.setPen(QPen(QColor(50, 70, 50), 1));
    p.setBrush(QColor(255, 255, 255, 225));
    const QRectF tabelle(30.5, 62.5, 150, 40);
    p.drawRect(tabelle);
    p.fillRect(QRectF(31, 63, 149.5, 9.5), QColor(200, 200, 200));
    for (int y = 72; y < 102; y += 10) p.drawLine(QPointF(31, y + 0.5), QPointF(180, y + 0.5));
    for (int x = 60; x < 180; x += 40) p.drawLine(QPointF(x + 0.5, 63), QPointF(x + 0.5, 102));
    return pix;
}

QVector<QPixmap> OrdnerSuche() {
    QVector<QPixmap> frames;
    constexpr int kFrames = 29;
    for (int i = 0; i < kFrames; ++i) {
        QPixmap pix = Leer(80, 50);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        MaleOrdner(p, QRectF(18.5, 12.5, 40, 30), false);
        // Divides by kFrames, not kFrames - 1: the last frame stops one step short of the first,
        // and the loop runs on without showing a position twice.
        const qreal a = 2 * M_PI * i / kFrames;
        const QPointF mitte(40 + 14 * qCos(a), 24 + 8 * qSin(a));
        p.setPen(QPen(QColor(70, 50, 30), 3, Qt::SolidLine, Qt::RoundCap));
        // The handle starts about 8.5 from the centre, just outside the lens of radius 8. At the
        // far right it ends at x = 54 + 13 = 67, well inside the 80.
        p.drawLine(mitte + QPointF(6, 6), mitte + QPointF(13, 13));
        p.setPen(QPen(QColor(40, 40, 40), 2));
        // Partly transparent, so that the folder shows through the lens.
        p.setBrush(QColor(200, 230, 255, 170));
        p.drawEllipse(mitte, 8, 8);
        frames.append(pix);
    }
    return frames;
}

}  // namespace TalvoBilder
