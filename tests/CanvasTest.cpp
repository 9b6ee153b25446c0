// Control characters in a value are drawn as their pictures: on the glyph
// table's path where the font has them, else on the toolkit's path.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "TCanvas.h"

namespace {

// The box around the pixels that are not white.
QRect Ink(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

QImage Leer() {
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(Canvas, ControlCharactersAreDrawnAsTheirPictures) {
    const struct {
        const char* family;
        bool tabelle;  // whether the font has the pictures itself
    } schriften[] = {{"DejaVu Sans", false}, {"Symbola", true}};
    const struct {
        char byte;
        char16_t bild;
    } zeichen[] = {{'\x00', u'\u2400'}, {'\t', u'\u2409'},   {'\n', u'\u240a'},
                   {'\r', u'\u240d'},   {'\x1b', u'\u241b'}, {'\x7f', u'\u2421'}};
    for (const auto& s : schriften) {
        SCOPED_TRACE(s.family);
        QFont font(s.family);
        font.setPixelSize(16);
        ASSERT_EQ(QFontInfo(font).family(), s.family) << "font missing: see scripts/deps.sh";
        EXPECT_EQ(TGlyphTable(font).Covers("a\tb"), s.tabelle);
        const QFontMetrics metrics(font);
        for (const auto& z : zeichen) {
            SCOPED_TRACE(static_cast<int>(z.byte));
            const std::string text = std::string("x") + z.byte + "x";
            const QString gezeigt = QStringLiteral("x") + QChar(z.bild) + QChar(u'x');

            QImage bild = Leer();
            QPainter painter(&bild);
            TPainterCanvas canvas(painter);
            canvas.SetFont(font);
            canvas.SetFontColor(Qt::black);
            EXPECT_NEAR(canvas.TextWidth(text), metrics.horizontalAdvance(gezeigt), 1);
            EXPECT_GT(canvas.TextWidth(text.substr(1, 1)), 0);
            canvas.TextOut(10, 10, text);
            painter.end();

            QImage erwartet = Leer();
            QPainter p(&erwartet);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(10, 10 + metrics.ascent(), gezeigt);
            p.end();

            // One line, as wide as the pictures: no jump, no line break.
            const QRect ink = Ink(bild), soll = Ink(erwartet);
            EXPECT_LT(ink.bottom(), 10 + metrics.height());
            EXPECT_NEAR(ink.left(), soll.left(), 1);
            EXPECT_NEAR(ink.right(), soll.right(), 1);
            EXPECT_NEAR(ink.top(), soll.top(), 1);
            EXPECT_NEAR(ink.bottom(), soll.bottom(), 1);
        }
    }
}

}  // namespace
