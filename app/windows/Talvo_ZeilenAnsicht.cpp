/*
 * Shows a file line by line with number, kind and content, while a worker still counts its lines.
 * SetModell only takes the file; Aktiviere starts the counting, which fills an index shared with
 * the view. A timer calls Nachziehen meanwhile to grow the grid to the lines counted so far and to
 * carry out a jump that had to wait. Line texts are read when a cell asks for them. Grid row and
 * line number are the same, because the titles take row 0.
 */
#include "Talvo_ZeilenAnsicht.h"

#include <QTimer>
#include <algorithm>
#include <charconv>
#include <climits>
#include <string>
#include <utility>

#include "PixelFont.h"
#include "TArbeiter.h"
#include "Talvo_Dialoge.h"
#include "Talvo_Modell.h"
#include "Talvo_PruefMarken.h"
#include "Talvo_ZeilenLeser.h"
#include "Uebersetzt.h"

namespace {

constexpr int kTakt = 100;  // how often rows follow the counting
// The title row comes on top of this, which makes INT_MAX rows at most.
constexpr int kMaxRow = INT_MAX - 1;

// Gives the untranslated source text; the caller translates it when the cell is shown.
const char* ArtName(TZeilenArt art) {
    switch (art) {
        case TZeilenArt::Definition:
            return QT_TRANSLATE_NOOP("TZeilenAnsicht", "Definition");
        case TZeilenArt::Wert:
            return QT_TRANSLATE_NOOP("TZeilenAnsicht", "Wert");
        case TZeilenArt::Ende:
            return QT_TRANSLATE_NOOP("TZeilenAnsicht", "Ende");
        case TZeilenArt::Kommentar:
            return QT_TRANSLATE_NOOP("TZeilenAnsicht", "Kommentar");
        case TZeilenArt::Anfrage:
            return QT_TRANSLATE_NOOP("TZeilenAnsicht", "Anfrage");
        case TZeilenArt::Sonstige:
            break;
    }
    return QT_TRANSLATE_NOOP("TZeilenAnsicht", "Sonstige");
}

// A kind's colour; value lines, the most, stay plain.
QColor ArtGrund(TZeilenArt art) {
    switch (art) {
        case TZeilenArt::Definition:
            return {206, 232, 206};
        case TZeilenArt::Wert:
            // An invalid QColor, which stands for no tint.
            return {};
        case TZeilenArt::Ende:
            return {226, 226, 226};
        case TZeilenArt::Kommentar:
            return {232, 222, 246};
        case TZeilenArt::Anfrage:
            return {204, 228, 236};
        case TZeilenArt::Sonstige:
            break;
    }
    return {246, 240, 214};
}

QFont ZeilenSchrift() {
    QFont font = PixelFont(QStringLiteral("DejaVu Sans Mono"), 11);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

TZeilenAnsicht::TZeilenAnsicht(QWidget* parent)
    : TTextGrid(parent), bau_(std::make_unique<TArbeiter>()), uhr_(new QTimer(this)) {
    setFont(ZeilenSchrift());
    // A fixed row needs a row under it: a file without lines shows one empty.
    SetColCount(3);
    SetRowCount(2);
    SetFixedCols(1);
    SetFixedRows(1);
    SetDefaultColWidth(40);
    SetDefaultRowHeight(18);
    SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
               goColSizing);
    SetDeltaX(5);
    SetColWidths({60, 90, 400});
    SetOnGetText([this](int col, int row, std::string& value, THAusrichtung& a, int&) {
        a = col == 0 ? hRight : hLeft;
        Text(col, row, value);
    });
    SetOnGetHint([this](int col, int row) { return Hinweis(col, row); });
    // The timer is only set up here; it runs from Aktiviere until the counting ends.
    uhr_->setInterval(kTakt);
    connect(uhr_, &QTimer::timeout, this, &TZeilenAnsicht::Nachziehen);
}

TZeilenAnsicht::~TZeilenAnsicht() = default;

void TZeilenAnsicht::SetModell(std::shared_ptr<const TAdisModell> modell) {
    // The counting of the file before ends first; it holds its own reader.
    bau_ = std::make_unique<TArbeiter>();
    uhr_->stop();
    // zeilen_ was built on the index and the reader, so it goes before both.
    zeilen_.reset();
    leser_.reset();
    index_.reset();
    modell_ = std::move(modell);
    sprungZeile_ = 0;
    // The widest line starts over, but the content column keeps the width it has, since
    // Verbreitere only ever widens it.
    breiteste_ = 0;
    SetRowCount(2);
    Invalidate();
}

// Can be called repeatedly: once an index exists it does nothing. Where the model gives no reader,
// index_ stays empty and a later call tries again.
void TZeilenAnsicht::Aktiviere() {
    if (index_ || !modell_) return;
    // Two readers, because the worker reads through one while the view reads lines through the
    // other.
    std::shared_ptr<TZeilenLeser> bauLeser = modell_->NeuerLeser();
    leser_ = modell_->NeuerLeser();
    if (!bauLeser || !leser_) return;
    index_ = std::make_shared<TZeilenIndex>(modell_->LfEndetZeile());
    zeilen_ = std::make_unique<TDateiZeilen>(*index_, *leser_);
    bau_->Starte(
        Tr("TZeilenAnsicht", "Zeilen zählen"),
        [index = index_, bauLeser](TArbeit& arbeit) { (void)index->Baue(*bauLeser, &arbeit); },
        [this](const TArbeit&) {
            uhr_->stop();
            // One last round after the timer has stopped, or the lines counted since the last tick
            // would not show.
            Nachziehen();
            emit ZaehlenBeendet();
        });
    uhr_->start();
}

// Grows while the counting runs; 0 before Aktiviere.
std::uint64_t TZeilenAnsicht::Zeilen() const { return index_ ? index_->Stand().zeilen : 0; }

// True once the work no longer runs, however it ended, and false before Aktiviere.
bool TZeilenAnsicht::Gezaehlt() const { return index_ && !bau_->Laeuft(); }

// Fits the grid to the lines counted so far and returns their true number, which can exceed the
// rows the grid can hold. No lines give 2 rows, 250 lines give 251.
std::uint64_t TZeilenAnsicht::Reihen() {
    const std::uint64_t n = Zeilen();
    const int rows = static_cast<int>(std::clamp<std::uint64_t>(n, 1, kMaxRow)) + 1;
    if (rows != RowCount()) {
        SetRowCount(rows);
        // The number column is made to fit the highest line number and never shrinks.
        const int breite = TextWidth(std::to_string(std::max<std::uint64_t>(n, 1))) + 2 * DeltaX();
        if (breite > ColWidths(0)) SetColWidths(0, breite);
    }
    return n;
}

void TZeilenAnsicht::Nachziehen() {
    const std::uint64_t n = Reihen();
    // A waiting jump is due when its line has been counted, or when the counting is over and the
    // line can no longer come.
    if (sprungZeile_ > 0 && (sprungZeile_ <= n || Gezaehlt())) {
        // Cleared before the jump, so that it is carried out once. If the file turned out shorter,
        // the jump lapses without a message.
        const std::uint64_t ziel = std::exchange(sprungZeile_, 0);
        if (ziel <= n) (void)GeheZuZeile(ziel);
    }
    Invalidate();
}

void TZeilenAnsicht::SetUnterstrich(bool value) {
    // The blanks are replaced when a cell's text is made, so painting again is enough.
    unterstrich_ = value;
    Invalidate();
}

// The marks are not owned: they have to outlive their use here or be taken away with null.
void TZeilenAnsicht::SetMarken(const TPruefMarken* marken) {
    marken_ = marken;
    Invalidate();
}

// The title row and the empty row of a file without lines give 0.
std::uint64_t TZeilenAnsicht::AktZeile() const {
    return Row() >= 1 && static_cast<std::uint64_t>(Row()) <= Zeilen()
               ? static_cast<std::uint64_t>(Row())
               : 0;
}

// An empty answer means the line is current now or will be once it is counted; otherwise the text
// says why not.
QString TZeilenAnsicht::GeheZuZeile(std::uint64_t nr) {
    // The rows take in what was counted since the last tick.
    const std::uint64_t n = Reihen();
    if (nr == 0) return Tr("TZeilenAnsicht", "Die Zeilen der Datei zählen ab 1.");
    if (nr > n) {
        if (index_ && !Gezaehlt()) {
            // Goes there as soon as the counting got so far.
            sprungZeile_ = nr;
            return {};
        }
        return Tr("TZeilenAnsicht", "Die Datei hat %1 Zeilen.").arg(Tausender(n));
    }
    // The line exists but lies beyond the rows a grid can have.
    if (nr > static_cast<std::uint64_t>(kMaxRow))
        return Tr("TZeilenAnsicht", "Zeilen nach %1 zeigt die Ansicht nicht.")
            .arg(Tausender(kMaxRow));
    SetRow(static_cast<int>(nr));
    return {};
}

// Takes the content column's own path, so the text is cut at kZeigen and shows underscores for
// blanks where that is switched on. A line not counted yet gives an empty text.
std::string TZeilenAnsicht::ZeilenText(std::uint64_t nr) {
    std::string text;
    if (nr >= 1 && nr <= static_cast<std::uint64_t>(kMaxRow)) Text(2, static_cast<int>(nr), text);
    return text;
}

void TZeilenAnsicht::Text(int col, int row, std::string& value) {
    if (row == 0) {
        static constexpr const char* kTitel[] = {QT_TRANSLATE_NOOP("TZeilenAnsicht", "Zeile"),
                                                 QT_TRANSLATE_NOOP("TZeilenAnsicht", "Art"),
                                                 QT_TRANSLATE_NOOP("TZeilenAnsicht", "Inhalt")};
        if (col >= 0 && col < 3) value = Uebersetzt("TZeilenAnsicht", kTitel[col]);
        return;
    }
    if (!zeilen_ || row < 1) return;
    const auto nr = static_cast<std::uint64_t>(row);
    // The empty row of a file without lines.
    if (nr > Zeilen()) return;
    if (col == 0) {
        // The largest 64-bit number has 20 digits. to_chars writes no terminator, so the end comes
        // from its result.
        char ziffern[24];
        const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern, nr);
        value.assign(ziffern, ende.ptr);
        // A finding tints the number and the content; the kind column keeps the colour of its
        // kind.
        if (marken_)
            if (const std::optional<TStufe> stufe = marken_->DateiZeile(nr))
                SetZellGrund(BefundGrund(*stufe));
        return;
    }
    // The index counts lines from 0, the grid from 1.
    const std::string_view zeile = zeilen_->Zeile(nr - 1, kZeigen);
    if (col == 1) {
        const TZeilenArt art = ZeilenArt(zeile);
        value = Uebersetzt("TZeilenAnsicht", ArtName(art));
        SetZellGrund(ArtGrund(art));
        return;
    }
    if (col != 2) return;
    value.assign(zeile.substr(0, kZeigen));
    if (unterstrich_) std::replace(value.begin(), value.end(), ' ', '_');
    if (marken_)
        if (const std::optional<TStufe> stufe = marken_->DateiZeile(nr))
            SetZellGrund(BefundGrund(*stufe));
    // The column grows to the widest line painted, once the paint is over.
    if (value.size() > breiteste_) {
        breiteste_ = value.size();
        Verbreitere();
    }
}

// Widens the content column after the current event. While one call waits, further ones return at
// once, and the waiting one uses the widest line known when it runs, so many painted cells cost
// one change of width.
void TZeilenAnsicht::Verbreitere() {
    if (verbreitern_) return;
    verbreitern_ = true;
    // With this as context the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] {
        verbreitern_ = false;
        // Measured once and kept; the wider of the two, as underscores may stand for blanks.
        if (einheit_ == 0) einheit_ = std::max(TextWidth("W"), TextWidth("_"));
        // With a widest line of 80 bytes, a unit of 7 and a margin of 5 this is 81 * 7 + 10 = 577,
        // so a column of 400 grows to 577.
        const int breite =
            static_cast<int>(std::min<std::size_t>(breiteste_ + 1, kZeigen + 2)) * einheit_ +
            2 * DeltaX();
        if (breite > ColWidths(2)) SetColWidths(2, breite);
    });
}

// The tooltip belongs to the line, so all columns give the same one.
QString TZeilenAnsicht::Hinweis(int /*col*/, int row) {
    if (!marken_ || row < 1) return {};
    return marken_->DateiHinweis(static_cast<std::uint64_t>(row), Zeichensatz());
}
