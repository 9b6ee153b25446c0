#include "TCanvas.h"

#include <QGlyphRun>
#include <QPainter>

#include "Cp1252.h"

TGlyphTable::TGlyphTable(const QFont& font) : raw_(QRawFont::fromFont(font)) {
    if (!raw_.isValid()) return;
    for (int b = 0; b < 256; ++b) {
        const QChar c(Cp1252ShownChar(static_cast<unsigned char>(b)));
        quint32 index = 0;
        int count = 1;
        if (!raw_.glyphIndexesForChars(&c, 1, &index, &count) || index == 0) continue;
        QPointF advance;
        if (!raw_.advancesForGlyphIndexes(&index, &advance, 1)) continue;
        glyph_[b] = index;
        advance_[b] = advance.x();
        covered_[b] = true;
    }
}

bool TGlyphTable::Covers(std::string_view text) const {
    for (char c : text)
        if (!covered_[static_cast<unsigned char>(c)]) return false;
    return true;
}

int TGlyphTable::Width(std::string_view text) const {
    qreal w = 0;
    for (char c : text) w += advance_[static_cast<unsigned char>(c)];
    return qRound(w);
}

void TGlyphTable::Draw(QPainter& painter, int x, int baseline, std::string_view text) {
    glyphs_.resize(static_cast<qsizetype>(text.size()));
    positions_.resize(static_cast<qsizetype>(text.size()));
    qreal pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        glyphs_[static_cast<qsizetype>(i)] = glyph_[b];
        positions_[static_cast<qsizetype>(i)] = QPointF(pen, baseline);
        pen += advance_[b];
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs_);
    run.setPositions(positions_);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

TPainterCanvas::TPainterCanvas(QPainter& painter) : painter_(painter), metrics_(painter.font()) {}

void TPainterCanvas::SetFont(const QFont& font) {
    if (font == painter_.font() && glyphs_) return;
    painter_.setFont(font);
    metrics_ = QFontMetrics(font);
    glyphs_.emplace(font);
}

void TPainterCanvas::SetFontColor(const QColor& color) { painter_.setPen(color); }

int TPainterCanvas::TextWidth(std::string_view text) {
    if (glyphs_ && glyphs_->Covers(text)) return glyphs_->Width(text);
    DecodeCp1252ShownInto(buffer_, text);
    return metrics_.horizontalAdvance(buffer_);
}

int TPainterCanvas::TextHeight(std::string_view) { return metrics_.height(); }

void TPainterCanvas::TextOut(int x, int y, std::string_view text) {
    if (brush_.isValid()) painter_.fillRect(x, y, TextWidth(text), metrics_.height(), brush_);
    if (glyphs_ && glyphs_->Covers(text)) {
        glyphs_->Draw(painter_, x, y + metrics_.ascent(), text);
        return;
    }
    DecodeCp1252ShownInto(buffer_, text);
    painter_.drawText(x, y + metrics_.ascent(), buffer_);
}
