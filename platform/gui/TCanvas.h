// A drawing surface for text: measure and draw 8-bit text (in one of the sets
// of Zeichensatz.h) with the current font, font colour and brush.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPen>
#include <QRawFont>
#include <QString>
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "Zeichensatz.h"

class QPainter;

// Pixel rectangle as a grid hands it to a cell: Right and Bottom lie just
// outside the cell.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

class TCanvas {
  public:
    virtual ~TCanvas() = default;
    [[nodiscard]] virtual int TextWidth(std::string_view text) = 0;
    [[nodiscard]] virtual int TextHeight(std::string_view text) = 0;
    // (x, y) is the top-left corner of the text; with a solid brush the text's
    // own box is filled with the brush colour behind the glyphs.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Texts drawn from now on take this colour.
    virtual void SetFontColor(const QColor& /*color*/) {}
    // The brush behind texts drawn from now on; an invalid colour draws none.
    virtual void SetBrush(const QColor& /*color*/) {}
    // Fills a cell's rectangle (without its Right and Bottom).
    virtual void FillRect(const TRect& /*rect*/, const QColor& /*color*/) {}

    // The set the bytes of a text are in: Windows-1252 unless set.
    [[nodiscard]] TZeichensatz Zeichensatz() const { return zeichensatz_; }
    void SetZeichensatz(TZeichensatz zeichensatz) { zeichensatz_ = zeichensatz; }

    // How many bytes from the start of text fit into width pixels, ending on
    // a character boundary.
    [[nodiscard]] virtual std::size_t Fitting(std::string_view text, int width);
    // The sign a cut text ends in: "…" in the canvas's set.
    [[nodiscard]] std::string_view Ellipsis() const;
    [[nodiscard]] virtual int EllipsisWidth() { return TextWidth(Ellipsis()); }
    virtual void EllipsisOut(int x, int y) { TextOut(x, y, Ellipsis()); }

  private:
    TZeichensatz zeichensatz_ = TZeichensatz::Cp1252;
};

// Glyphs and advances of the 256 Windows-1252 characters in one font. Cell texts
// are drawn from it directly: no text shaping per cell, which is what makes
// painting a screen of short texts slow. Texts with a character the font lacks
// take the ordinary path, so the toolkit's font fallback still applies. Control
// characters are drawn as their pictures (see Cp1252ShownChar) on both paths.
class TGlyphTable {
  public:
    explicit TGlyphTable(const QFont& font);
    // The table of a font, made once: the last few fonts asked for are kept
    // for the whole process (on the GUI thread, as all painting).
    [[nodiscard]] static std::shared_ptr<const TGlyphTable> For(const QFont& font);

    [[nodiscard]] bool Covers(std::string_view text) const;
    [[nodiscard]] int Width(std::string_view text) const;
    // Bytes from the start of text whose width is at most width.
    [[nodiscard]] std::size_t Fitting(std::string_view text, int width) const;
    [[nodiscard]] const QRawFont& Raw() const { return raw_; }
    [[nodiscard]] quint32 Glyph(unsigned char byte) const { return glyph_[byte]; }
    [[nodiscard]] qreal Advance(unsigned char byte) const { return advance_[byte]; }

  private:
    QRawFont raw_;
    quint32 glyph_[256] = {};
    qreal advance_[256] = {};
    bool covered_[256] = {};
};

// Draws on a painter while one is set (Begin .. End), and measures with or
// without one. A grid keeps one for its font, so that neither measuring nor
// painting makes a glyph table, a painter or a buffer again: the paint of a
// cell of Windows-1252 or ASCII text allocates nothing.
class TPainterCanvas final : public TCanvas {
  public:
    TPainterCanvas() = default;
    // Draws on painter, in its font until SetFont.
    explicit TPainterCanvas(QPainter& painter);

    void Begin(QPainter& painter);
    void End();
    void SetFont(const QFont& font);

    void SetFontColor(const QColor& color) override;
    void SetBrush(const QColor& color) override { brush_ = color; }
    void FillRect(const TRect& rect, const QColor& color) override;

    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;
    void TextOut(int x, int y, std::string_view text) override;
    std::size_t Fitting(std::string_view text, int width) override;
    int EllipsisWidth() override;
    void EllipsisOut(int x, int y) override;

  private:
    // Whether a text is drawn from the glyph table: in UTF-8 only ASCII is.
    [[nodiscard]] bool FromTable(std::string_view text) const;
    void DrawGlyphs(int x, int y, std::string_view text);
    // The shaping path: the text decoded for showing into buffer_.
    void Shape(std::string_view text);
    // Pens of the last colours: a pen made anew per cell would allocate.
    [[nodiscard]] const QPen& PenFor(const QColor& color);

    QPainter* painter_ = nullptr;
    bool painterFont_ = false;  // whether the painter has font_ yet
    QFont font_;
    QFontMetrics metrics_{font_};
    std::shared_ptr<const TGlyphTable> glyphs_;
    QColor brush_;
    std::array<QPen, 4> pens_;
    std::size_t nextPen_ = 0;
    QString buffer_;  // reused between texts
    std::vector<quint32> glyphIndexes_;
    std::vector<QPointF> positions_;
    QGlyphRun run_;
};
