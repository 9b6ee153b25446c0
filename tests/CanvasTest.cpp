// Control characters in a value are drawn as their pictures, in both sets: on
// the glyph table's path where the font has them, else on the toolkit's path.
// UTF-8 text is measured and drawn as the characters it encodes, and cut at
// their boundaries. Glyph tables are made once per font.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "TCanvas.h"
#include "Zuweisungen.h"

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
    for (const auto& [s, satz] : {std::pair{schriften[0], TZeichensatz::Cp1252},
                                  std::pair{schriften[1], TZeichensatz::Cp1252},
                                  std::pair{schriften[0], TZeichensatz::Utf8},
                                  std::pair{schriften[1], TZeichensatz::Utf8}}) {
        SCOPED_TRACE(s.family);
        SCOPED_TRACE(ZeichensatzName(satz));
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
            canvas.SetZeichensatz(satz);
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

// The same characters as Windows-1252 and as UTF-8 bytes: the same width and
// the same pixels; the UTF-8 bytes read as Windows-1252 are other characters.
TEST(Canvas, Utf8TextIsDrawnAsItsCharacters) {
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    const std::string cp1252 = "M\xf6hre \x80 \x85",
                      utf8 = "M\xc3\xb6hre \xe2\x82\xac \xe2\x80\xa6";
    auto zeichne = [&](std::string_view text, TZeichensatz satz, int& breite) {
        QImage bild = Leer();
        QPainter painter(&bild);
        TPainterCanvas canvas(painter);
        canvas.SetFont(font);
        canvas.SetZeichensatz(satz);
        canvas.SetFontColor(Qt::black);
        breite = canvas.TextWidth(text);
        canvas.TextOut(5, 10, text);
        painter.end();
        return Ink(bild);
    };
    int b1252 = 0, bUtf8 = 0, bFalsch = 0;
    const QRect soll = zeichne(cp1252, TZeichensatz::Cp1252, b1252);
    const QRect ist = zeichne(utf8, TZeichensatz::Utf8, bUtf8);
    const QRect falsch = zeichne(utf8, TZeichensatz::Cp1252, bFalsch);
    EXPECT_EQ(b1252, QFontMetrics(font).horizontalAdvance(QStringLiteral("Möhre € …")));
    EXPECT_NEAR(bUtf8, b1252, 1);
    EXPECT_NEAR(ist.left(), soll.left(), 1);
    EXPECT_NEAR(ist.right(), soll.right(), 1);
    EXPECT_GT(bFalsch, b1252 + 10);
    EXPECT_GT(falsch.right(), soll.right() + 10);
}

TEST(Canvas, FittingEndsOnACharacter) {
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    QImage bild = Leer();
    QPainter painter(&bild);
    TPainterCanvas canvas(painter);
    canvas.SetFont(font);
    const struct {
        const char* name;
        TZeichensatz satz;
        std::string text;
    } faelle[] = {
        {"Windows-1252", TZeichensatz::Cp1252,
         "Gr\xfc\xdf"
         "e aus K\xf6ln"},
        {"ASCII in UTF-8", TZeichensatz::Utf8, "Grusse aus Koeln"},
        {"UTF-8", TZeichensatz::Utf8,
         "Gr\xc3\xbc\xc3\x9f"
         "e aus K\xc3\xb6ln \xe2\x82\xac"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        canvas.SetZeichensatz(f.satz);
        const int ganz = canvas.TextWidth(f.text);
        EXPECT_EQ(canvas.Fitting(f.text, ganz), f.text.size());
        EXPECT_EQ(canvas.Fitting(f.text, -1), 0u);
        for (int breite = 0; breite < ganz; breite += 3) {
            SCOPED_TRACE(breite);
            const std::size_t n = canvas.Fitting(f.text, breite);
            ASSERT_LT(n, f.text.size());
            EXPECT_LE(canvas.TextWidth(std::string_view(f.text).substr(0, n)), breite);
            // The next character would not fit, and n is where one begins.
            std::size_t weiter = n + 1;
            while (f.satz == TZeichensatz::Utf8 && weiter < f.text.size() &&
                   (static_cast<unsigned char>(f.text[weiter]) & 0xC0) == 0x80)
                ++weiter;
            EXPECT_GT(canvas.TextWidth(std::string_view(f.text).substr(0, weiter)), breite);
            EXPECT_NE(static_cast<unsigned char>(f.text[n]) & 0xC0, 0x80);
        }
    }
}

// A canvas for a font seen before makes no glyph table: measuring with it
// allocates nothing.
TEST(Canvas, GlyphTablesAreMadeOncePerFont) {
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    const auto tabelle = TGlyphTable::For(font);
    EXPECT_EQ(TGlyphTable::For(QFont(font)), tabelle);
    QFont fett = font;
    fett.setBold(true);
    EXPECT_NE(TGlyphTable::For(fett), tabelle);
    EXPECT_EQ(TGlyphTable::For(font), tabelle);

    TPainterCanvas canvas;
    canvas.SetFont(font);
    TZuweisungsZaehler zaehler;
    int breite = 0;
    for (const char* text : {"Feld 1", "M\xf6hre \x80", "800105"}) breite += canvas.TextWidth(text);
    canvas.SetFont(fett);
    breite += canvas.TextWidth("fett");
    canvas.SetFont(font);
    EXPECT_GT(breite, 0);
    EXPECT_EQ(zaehler.Anzahl(), 0u);
}

}  // namespace
