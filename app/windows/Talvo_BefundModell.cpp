/*
 * Shows the findings of a check as a tree of two levels: rules that found something, and under
 * each its listed findings. SetLage builds regeln_, the order of the rule rows, and all indexes
 * lead back through it to a rule and then to a finding in lage_. Both must therefore change
 * together within a model reset. Character set and dictionary affect only the texts, which data()
 * makes anew at each request.
 */
#include "Talvo_BefundModell.h"

#include <QPainter>
#include <QPixmap>

#include "Talvo_Dialoge.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Lexikonanzeige.h"
#include "Talvo_PruefMarken.h"
#include "Uebersetzt.h"

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// "1 Befund", "3 Befunde"; where only part is listed, "1.000 von 12.345
// Befunden aufgeführt".
QString Anzahl(std::uint64_t alle, std::size_t gelistet) {
    // With 12345 findings of which 1000 are listed, both numbers are named, so the shorter list is
    // not mistaken for the whole.
    if (gelistet < alle)
        return Tr("TBefundModell", "%1 von %2 Befunden aufgeführt")
            .arg(Tausender(gelistet), Tausender(alle));
    return alle == 1 ? Tr("TBefundModell", "1 Befund")
                     : Tr("TBefundModell", "%1 Befunde").arg(Tausender(alle));
}

}  // namespace

// Draws a disc 9 wide with a margin of 1.5 on each side of a 12 pixel square. Any stage other than
// error and warning gets the blue one.
QIcon StufenBild(TStufe stufe) {
    const QColor farbe = stufe == TStufe::Fehler    ? QColor(200, 30, 30)
                         : stufe == TStufe::Warnung ? QColor(230, 150, 0)
                                                    : QColor(40, 110, 190);
    QPixmap bild(12, 12);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(farbe.darker(130));
    maler.setBrush(farbe);
    maler.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    // Painting must be finished before the pixmap is copied into the icon.
    maler.end();
    return QIcon(bild);
}

// data() picks a picture by the numeric value of its stage, so this order must match the values of
// TStufe.
TBefundModell::TBefundModell(QObject* parent)
    : QAbstractItemModel(parent),
      bilder_{StufenBild(TStufe::Fehler), StufenBild(TStufe::Warnung),
              StufenBild(TStufe::Hinweis)} {}

// Takes over a new result, or none, which leaves the tree empty. The state is shared, so it lives
// at least as long as it is shown here.
void TBefundModell::SetLage(std::shared_ptr<const TBefundLage> lage) {
    beginResetModel();
    lage_ = std::move(lage);
    regeln_.clear();
    if (lage_) {
        // Going through all rules once per stage puts errors first, then warnings, then hints,
        // with the rules' own order kept within a stage. Rules without findings get no row.
        for (const TStufe stufe : {TStufe::Fehler, TStufe::Warnung, TStufe::Hinweis})
            for (std::size_t i = 0; i < kRegelAnzahl; ++i) {
                const auto regel = static_cast<TRegel>(i);
                if (RegelInfo(regel).Stufe == stufe && lage_->befunde.Anzahl(regel) > 0)
                    regeln_.push_back(regel);
            }
    }
    endResetModel();
}

void TBefundModell::SetZeichensatz(TZeichensatz zeichensatz) {
    // An unchanged set sends no signals, which spares the view a new layout.
    if (zeichensatz == zeichensatz_) return;
    // Texts change, no row moves.
    emit layoutAboutToBeChanged();
    zeichensatz_ = zeichensatz;
    emit layoutChanged();
}

void TBefundModell::SetLexikon(std::shared_ptr<const TLexikon> lexikon) {
    emit layoutAboutToBeChanged();
    lexikon_ = std::move(lexikon);
    emit layoutChanged();
}

// Returns nullptr for a rule's row. The pointer leads into lage_, so it must not be kept beyond
// the next SetLage.
const TBefund* TBefundModell::Befund(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == 0 || !lage_) return nullptr;
    const TRegel regel = regeln_[static_cast<std::size_t>(index.internalId() - 1)];
    return &lage_->befunde.Befunde(regel)[static_cast<std::size_t>(index.row())];
}

QModelIndex TBefundModell::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column >= kSpalten || row < 0 || row >= rowCount(parent)) return {};
    if (!parent.isValid()) return createIndex(row, column, quintptr{0});
    // Finding 4 under rule row 0 gets row 4 and id 1; parent() takes 1 off again and reaches rule
    // row 0. Id 0 stays reserved for the rule rows.
    return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex TBefundModell::parent(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == 0) return {};
    // The parent is given in column 0 because that is the column under which rowCount reports
    // children.
    return createIndex(static_cast<int>(index.internalId() - 1), 0, quintptr{0});
}

int TBefundModell::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(regeln_.size());
    // Only a rule's row, in its first column, has rows under it.
    if (parent.internalId() != 0 || parent.column() != 0 || !lage_) return 0;
    const TRegel regel = regeln_[static_cast<std::size_t>(parent.row())];
    // Counts the listed findings, which may be fewer than Anzahl says for the rule; that
    // difference appears in the rule's caption.
    return static_cast<int>(lage_->befunde.Befunde(regel).size());
}

int TBefundModell::columnCount(const QModelIndex&) const { return kSpalten; }

// Needs lage_ to be set, which data() checks first. Passing the four texts in one arg call keeps a
// percent sign inside a title from being taken for a place marker.
QString TBefundModell::RegelText(TRegel regel) const {
    const TRegelInfo& info = RegelInfo(regel);
    return QStringLiteral("%1 %2: %3 – %4")
        .arg(Tr("Befund", StufenName(info.Stufe)), Utf8(info.Id), Tr("Befund", info.Titel),
             Anzahl(lage_->befunde.Anzahl(regel), lage_->befunde.Befunde(regel).size()));
}

QString TBefundModell::BefundText(const TBefund& b, int spalte) const {
    const TRegelInfo& info = RegelInfo(b.Regel);
    switch (spalte) {
        case kStufe:
            return Tr("Befund", StufenName(info.Stufe));
        case kRegel:
            return Utf8(info.Id);
        case kZeile:
            return b.Zeile ? Tausender(b.Zeile) : QString();
        case kEntitaet:
            return b.Nummer.Leer()
                       ? QString()
                       : EntitaetsKnotenText(std::string(b.Nummer.Sicht()), lexikon_.get());
        case kItem: {
            if (b.Item.Leer()) return {};
            // The item number comes from the checked file and its name from the dictionary, so
            // each is decoded with its own character set.
            QString text = Dekodiere(b.Item.Sicht(), zeichensatz_);
            const TLexItem* item = lexikon_ ? lexikon_->Item(b.Item.Sicht()) : nullptr;
            if (item && !item->Name.empty())
                text += QStringLiteral("  ") + Dekodiere(item->Name, lexikon_->Zeichensatz());
            return text;
        }
        case kWert: {
            QString text;
            DekodiereAngezeigtIn(text, b.Wert.Sicht(), zeichensatz_);
            // The ellipsis tells that the finding holds just the beginning of the value.
            if (b.Wert.Gekuerzt) text += QStringLiteral("…");
            return text;
        }
        case kMeldung: {
            QString text = QString::fromStdString(Meldung(b, zeichensatz_));
            // The sender's own words on the line, where the file has them.
            // A reply checked again finds what it says itself: said once.
            if (kommentare_)
                if (const QString kommentar = kommentare_(b);
                    !kommentar.isEmpty() && !kommentar.contains(text))
                    text += QStringLiteral(" \u2013 ") + kommentar;
            return text;
        }
        default:
            return {};
    }
}

QVariant TBefundModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !lage_) return {};
    if (index.internalId() == 0) {
        // A rule's row reads as one line across the pane (its first column spans it).
        if (index.column() != 0) return {};
        // The row of a rule is its position in regeln_, not the number of the rule.
        const TRegel regel = regeln_[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return RegelText(regel);
        if (role == Qt::DecorationRole)
            return bilder_[static_cast<std::size_t>(RegelInfo(regel).Stufe)];
        return {};
    }
    // Not null here: the index is valid, its id is not 0 and lage_ is set, which are the
    // conditions Befund() asks for.
    const TBefund* b = Befund(index);
    switch (role) {
        case Qt::DisplayRole:
            return BefundText(*b, index.column());
        // The value column puts the value above the message, so one too long for its cell can
        // still be read.
        case Qt::ToolTipRole:
            // The message says what the row is about, wherever the mouse is.
            return index.column() == kWert
                       ? BefundText(*b, kWert) + u'\n' + BefundText(*b, kMeldung)
                       : BefundText(*b, kMeldung);
        case Qt::DecorationRole:
            // The icon belongs to the stage column alone; otherwise every cell of the row would
            // show it.
            if (index.column() == kStufe)
                return bilder_[static_cast<std::size_t>(RegelInfo(b->Regel).Stufe)];
            return {};
        case Qt::TextAlignmentRole:
            // Line numbers are right-aligned so that their digits stand under each other.
            if (index.column() == kZeile)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant TBefundModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case kStufe:
            return Tr("TBefundModell", "Stufe");
        case kRegel:
            return Tr("TBefundModell", "Regel");
        case kZeile:
            return Tr("TBefundModell", "Zeile");
        case kEntitaet:
            return Tr("TBefundModell", "Entität");
        case kItem:
            return Tr("TBefundModell", "Item");
        case kWert:
            return Tr("TBefundModell", "Wert");
        case kMeldung:
            return Tr("TBefundModell", "Meldung");
        default:
            return {};
    }
}
