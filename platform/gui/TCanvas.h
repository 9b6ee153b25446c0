// A drawing surface for text: measure and draw 8-bit (Windows-1252) text with
// the current font, font colour and brush.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QString>
#include <QVector>
#include <optional>
#include <string_view>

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
};

// Glyphs and advances of the 256 Windows-1252 characters in one font. Cell texts
// are drawn from it directly: no text shaping per cell, which is what makes
// painting a screen of short texts slow. Texts with a character the font lacks
// take the ordinary path, so the toolkit's font fallback still applies. Control
// characters are drawn as their pictures (see Cp1252ShownChar) on both paths.
class TGlyphTable {
  public:
    explicit TGlyphTable(const QFont& font);
    [[nodiscard]] bool Covers(std::string_view text) const;
    [[nodiscard]] int Width(std::string_view text) const;
    void Draw(QPainter& painter, int x, int baseline, std::string_view text);

  private:
    QRawFont raw_;
    quint32 glyph_[256] = {};
    qreal advance_[256] = {};
    bool covered_[256] = {};
    QVector<quint32> glyphs_;  // reused between texts
    QVector<QPointF> positions_;
};

class TPainterCanvas final : public TCanvas {
  public:
    explicit TPainterCanvas(QPainter& painter);

    void SetFont(const QFont& font);
    void SetFontColor(const QColor& color) override;
    void SetBrush(const QColor& color) { brush_ = color; }

    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;
    void TextOut(int x, int y, std::string_view text) override;

  private:
    QPainter& painter_;
    QFontMetrics metrics_;
    std::optional<TGlyphTable> glyphs_;
    QColor brush_;
    QString buffer_;  // reused, so drawing a cell allocates nothing
};
