/*
 * Measures, cuts and draws byte strings by one of two routes, chosen anew for each text. Text the
 * glyph table covers is summed and drawn byte by byte from stored advances; other text is decoded
 * into a shared buffer and goes through the toolkit's shaping. Measuring, cutting and drawing put
 * the same question to FromTable, so a text's measured width matches what is drawn. SetFont must
 * come before text is drawn from the table, and drawing does nothing unless a painter is set.
 */
#include "TCanvas.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "Cp1252.h"

namespace {

// Whether a character begins at byte i (or the text ends there): in UTF-8 a
// continuation byte does not begin one.
bool Boundary(std::string_view text, std::size_t i, TZeichensatz zeichensatz) {
    // The top two bits decide: 0x82 & 0xC0 is 0x80, a continuation, while 0xE2 & 0xC0 is 0xC0, a
    // start.
    return EinByte(zeichensatz) || i >= text.size() ||
           (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
}

constexpr char kCp1252Ellipsis = '\x85';

// The glyph tables kept, the most recent first. They hold the toolkit's font
// engines, so they go with the application object, not after it.
using TKeptTables = std::vector<std::pair<QFont, std::shared_ptr<const TGlyphTable>>>;
TKeptTables& KeptTables() {
    static TKeptTables kept;
    return kept;
}
// The swap frees the entries and the capacity too; an empty vector is also what makes For register
// the clearing again.
void ClearKeptTables() { TKeptTables().swap(KeptTables()); }

}  // namespace

// A binary search that measures whole prefixes, since shaped widths need not be the sum of their
// characters' widths. It relies on a longer prefix not being narrower.
std::size_t TCanvas::Fitting(std::string_view text, int width) {
    if (width < 0) return 0;
    if (TextWidth(text) <= width) return text.size();
    // The prefix of lo bytes fits, that of hi does not; both end on a boundary.
    std::size_t lo = 0, hi = text.size();
    // Each round moves lo or hi to a boundary strictly between them, so the loop ends. For "a€b"
    // in UTF-8 (5 bytes) mid 2 backs up to 1; if that fits, mid 3 backs up to lo and so goes
    // forward to 4. If 4 is too wide, the next search reaches hi and 1 is returned.
    while (true) {
        std::size_t mid = lo + (hi - lo) / 2;
        while (mid > lo && !Boundary(text, mid, Zeichensatz())) --mid;
        if (mid == lo) {
            mid = lo + 1;
            while (mid < hi && !Boundary(text, mid, Zeichensatz())) ++mid;
        }
        if (mid >= hi) return lo;
        (TextWidth(text.substr(0, mid)) <= width ? lo : hi) = mid;
    }
}

std::string_view TCanvas::Ellipsis() const {
    if (Zeichensatz() == TZeichensatz::Utf8) return "\xE2\x80\xA6";
    // Windows-1250 has it where Windows-1252 has; ISO-8859 has none.
    if (Zeichensatz() == TZeichensatz::Cp1252 || ByteVon(0x2026, Zeichensatz()) == 0x85)
        return {&kCp1252Ellipsis, 1};
    return "...";
}

// Bytes without a usable glyph stay uncovered with advance 0. With an invalid raw font that holds
// for the whole table, so every non-empty text takes the shaping route.
TGlyphTable::TGlyphTable(const QFont& font) : raw_(QRawFont::fromFont(font)) {
    if (!raw_.isValid()) return;
    for (int b = 0; b < 256; ++b) {
        const QChar c(Cp1252ShownChar(static_cast<unsigned char>(b)));
        quint32 index = 0;
        int count = 1;
        // Index 0 is the font's missing-glyph box, so it counts as not covered.
        if (!raw_.glyphIndexesForChars(&c, 1, &index, &count) || index == 0) continue;
        QPointF advance;
        if (!raw_.advancesForGlyphIndexes(&index, &advance, 1)) continue;
        glyph_[b] = index;
        advance_[b] = advance.x();
        covered_[b] = true;
    }
}

std::shared_ptr<const TGlyphTable> TGlyphTable::For(const QFont& font) {
    constexpr std::size_t kKept = 8;
    TKeptTables& kept = KeptTables();
    const auto hit = std::find_if(kept.begin(), kept.end(),
                                  [&](const auto& entry) { return entry.first == font; });
    if (hit != kept.end()) {
        // Moves the hit to the front and keeps the order of the rest: A B C with a hit on C
        // becomes C A B.
        std::rotate(kept.begin(), hit, hit + 1);
        return kept.front().second;
    }
    if (kept.empty()) {
        kept.reserve(kKept);
        qAddPostRoutine(ClearKeptTables);
    }
    // The least recently used table drops out, but a canvas still holding its shared pointer keeps
    // it alive.
    if (kept.size() == kKept) kept.pop_back();
    kept.emplace(kept.begin(), font, std::make_shared<const TGlyphTable>(font));
    return kept.front().second;
}

bool TGlyphTable::Covers(std::string_view text) const {
    for (char c : text)
        if (!covered_[static_cast<unsigned char>(c)]) return false;
    return true;
}

int TGlyphTable::Width(std::string_view text) const {
    qreal w = 0;
    for (char c : text) w += advance_[static_cast<unsigned char>(c)];
    // Rounded once, at the end: three advances of 5.4 give 16, where rounding each would give 15.
    return qRound(w);
}

// Rounds the running sum as Width does, so Width of the returned prefix never exceeds a
// non-negative width. Call it only for covered text, as uncovered bytes would count as 0 wide.
std::size_t TGlyphTable::Fitting(std::string_view text, int width) const {
    qreal w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        w += advance_[static_cast<unsigned char>(text[i])];
        if (qRound(w) > width) return i;
    }
    return text.size();
}

TPainterCanvas::TPainterCanvas(QPainter& painter) {
    SetFont(painter.font());
    Begin(painter);
}

void TPainterCanvas::Begin(QPainter& painter) {
    painter_ = &painter;
    // A newly set painter has a font of its own, so the next shaped text must set font_ again.
    painterFont_ = false;
}

void TPainterCanvas::End() { painter_ = nullptr; }

void TPainterCanvas::SetFont(const QFont& font) {
    // Equal fonts alone are not enough: a default-constructed canvas already has a font_ but no
    // table yet.
    if (glyphs_ && font == font_) return;
    font_ = font;
    metrics_ = QFontMetrics(font);
    glyphs_ = TGlyphTable::For(font);
    run_.setRawFont(glyphs_->Raw());
    painterFont_ = false;
}

const QPen& TPainterCanvas::PenFor(const QColor& color) {
    for (const QPen& pen : pens_)
        if (pen.color() == color) return pen;
    // No pen matches, so the slots are overwritten in turn; a fifth colour replaces the first. The
    // returned reference holds that colour only until its slot comes round again.
    QPen& pen = pens_[nextPen_];
    nextPen_ = (nextPen_ + 1) % pens_.size();
    pen = QPen(color);
    return pen;
}

void TPainterCanvas::SetFontColor(const QColor& color) {
    if (painter_) painter_->setPen(PenFor(color));
}

void TPainterCanvas::FillRect(const TRect& rect, const QColor& color) {
    if (painter_)
        painter_->fillRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top,
                           color);
}

bool TPainterCanvas::FromTable(std::string_view text) const {
    if (!glyphs_) return false;
    // The table holds Windows-1252's glyphs: other sets take it for ASCII only.
    if (Zeichensatz() != TZeichensatz::Cp1252)
        for (char c : text)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
    return glyphs_->Covers(text);
}

// Overwrites buffer_, so the caller must use the result before the next text is shaped.
void TPainterCanvas::Shape(std::string_view text) {
    DekodiereAngezeigtIn(buffer_, text, Zeichensatz());
}

int TPainterCanvas::TextWidth(std::string_view text) {
    if (FromTable(text)) return glyphs_->Width(text);
    Shape(text);
    return metrics_.horizontalAdvance(buffer_);
}

int TPainterCanvas::TextHeight(std::string_view) { return metrics_.height(); }

std::size_t TPainterCanvas::Fitting(std::string_view text, int width) {
    if (FromTable(text)) return glyphs_->Fitting(text, width);
    return TCanvas::Fitting(text, width);
}

// Needs a painter, and a text the table covers. Glyph positions lie on the baseline, hence the
// ascent added to the top edge y.
void TPainterCanvas::DrawGlyphs(int x, int y, std::string_view text) {
    if (text.empty()) return;
    glyphIndexes_.resize(text.size());
    positions_.resize(text.size());
    const qreal baseline = y + metrics_.ascent();
    qreal pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        glyphIndexes_[i] = glyphs_->Glyph(b);
        positions_[i] = QPointF(pen, baseline);
        pen += glyphs_->Advance(b);
    }
    // The run points at the buffers: nothing is copied.
    run_.setRawData(glyphIndexes_.data(), positions_.data(), static_cast<int>(text.size()));
    painter_->drawGlyphRun(QPointF(0, 0), run_);
}

void TPainterCanvas::TextOut(int x, int y, std::string_view text) {
    if (!painter_) return;
    if (FromTable(text)) {
        if (brush_.isValid())
            painter_->fillRect(x, y, glyphs_->Width(text), metrics_.height(), brush_);
        DrawGlyphs(x, y, text);
        return;
    }
    Shape(text);
    if (brush_.isValid())
        painter_->fillRect(x, y, metrics_.horizontalAdvance(buffer_), metrics_.height(), brush_);
    // Glyph runs carry their own raw font, so only this route needs the painter's font, set once
    // per Begin or font change.
    if (!painterFont_) {
        painter_->setFont(font_);
        painterFont_ = true;
    }
    painter_->drawText(x, y + metrics_.ascent(), buffer_);
}

// Tests the same condition as EllipsisOut, so the width reserved is that of the sign drawn. The
// byte goes to the table directly, past FromTable, which would refuse it in sets other than
// Windows-1252.
int TPainterCanvas::EllipsisWidth() {
    const std::string_view sign(&kCp1252Ellipsis, 1);
    if (glyphs_ && glyphs_->Covers(sign)) return glyphs_->Width(sign);
    return TCanvas::EllipsisWidth();
}

void TPainterCanvas::EllipsisOut(int x, int y) {
    // From the table in either set: the sign of a cut text takes no shaping.
    const std::string_view sign(&kCp1252Ellipsis, 1);
    if (!painter_) return;
    if (!glyphs_ || !glyphs_->Covers(sign)) {
        TCanvas::EllipsisOut(x, y);
        return;
    }
    if (brush_.isValid()) painter_->fillRect(x, y, glyphs_->Width(sign), metrics_.height(), brush_);
    DrawGlyphs(x, y, sign);
}
