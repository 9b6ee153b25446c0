/*
 * Presents the entity model to a view as two levels, working out each node from its row and
 * internalId. The count gezeigt_ is what the view has been told of: SetModell sets it to zero,
 * Nachziehen raises it as entities arrive, and rowCount answers from it, so the view never sees
 * rows that were not announced. data() combines entity, dictionary and check marks into caption,
 * tooltip and icon.
 */
#include "Talvo_Baum.h"

#include <climits>

#include "Talvo_BefundModell.h"
#include "Talvo_Dialoge.h"
#include "Talvo_Lexikonanzeige.h"
#include "Talvo_Modell.h"
#include "Talvo_PruefMarken.h"
#include "Uebersetzt.h"

TBaumModell::TBaumModell(QObject* parent)
    : QAbstractItemModel(parent), fehlerBild_(StufenBild(TStufe::Fehler)) {}

// The reset ends with no rows, then Nachziehen announces what the new model already holds as an
// ordinary insertion.
void TBaumModell::SetModell(TAdisModell* modell) {
    beginResetModel();
    modell_ = modell;
    gezeigt_ = 0;
    endResetModel();
    Nachziehen();
}

void TBaumModell::Nachziehen() {
    // Row numbers are int, so a larger count is cut to INT_MAX.
    const int anzahl =
        modell_ ? static_cast<int>(std::min<std::size_t>(modell_->Anzahl(), INT_MAX)) : 0;
    // With 5 shown and 8 in the model, rows 5 to 7 are inserted. A count that has not grown
    // changes nothing; rows go away only through SetModell.
    if (anzahl <= gezeigt_) return;
    beginInsertRows({}, gezeigt_, anzahl - 1);
    gezeigt_ = anzahl;
    endInsertRows();
}

void TBaumModell::SetLexikon(std::shared_ptr<const TLexikon> lexikon) {
    // Every caption and tooltip may change, no node moves.
    emit layoutAboutToBeChanged();
    lexikon_ = std::move(lexikon);
    emit layoutChanged();
}

void TBaumModell::SetMarken(const TPruefMarken* marken) {
    marken_ = marken;
    MarkenGeaendert();
}

// Only entity rows are reported, because field rows carry no marks.
void TBaumModell::MarkenGeaendert() {
    if (gezeigt_ > 0)
        emit dataChanged(index(0, 0), index(gezeigt_ - 1, 0),
                         {Qt::DecorationRole, Qt::ToolTipRole});
}

int TBaumModell::EntitaetVon(const QModelIndex& index) {
    if (!index.isValid()) return -1;
    return index.internalId() == 0 ? index.row() : static_cast<int>(index.internalId() - 1);
}

// An entity the view has not been told of yet gives an invalid index.
QModelIndex TBaumModell::EntitaetsKnoten(int entitaet) const {
    return entitaet >= 0 && entitaet < gezeigt_ ? createIndex(entitaet, 0, quintptr{0})
                                                : QModelIndex();
}

QModelIndex TBaumModell::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
    if (!parent.isValid()) return createIndex(row, 0, quintptr{0});
    // Field 5 of entity 2 gets row 5 and id 3, from which parent() gets back to row 2. Without the
    // + 1, the fields of entity 0 would look like entities.
    return createIndex(row, 0, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex TBaumModell::parent(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == 0) return {};
    return createIndex(static_cast<int>(index.internalId() - 1), 0, quintptr{0});
}

int TBaumModell::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return gezeigt_;
    // Field nodes are leaves.
    if (parent.internalId() != 0 || !modell_) return 0;
    return static_cast<int>(std::min<std::size_t>(
        modell_->Entitaet(static_cast<std::size_t>(parent.row())).Felder, INT_MAX));
}

int TBaumModell::columnCount(const QModelIndex&) const { return 1; }

QVariant TBaumModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !modell_ ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::DecorationRole))
        return {};
    // For a field node this is the entity it lies under; its own row is used further down to pick
    // the field.
    const auto nummer = static_cast<std::size_t>(EntitaetVon(index));
    const TEntitaet& e = modell_->Entitaet(nummer);
    if (index.internalId() == 0) {
        const std::uint64_t fehler = marken_ ? marken_->Fehler(nummer) : 0;
        if (role == Qt::DecorationRole) return fehler > 0 ? QVariant(fehlerBild_) : QVariant();
        if (role == Qt::ToolTipRole) {
            QString tipp = EntitaetsBeschreibung(e.Nummer, lexikon_.get());
            if (fehler > 0) {
                // Where a rule listed only part of its findings, there may be more.
                const QString anzahl =
                    (marken_->FehlerGekuerzt() ? Tr("TBaumModell", "mindestens ") : QString()) +
                    Tausender(fehler) + Tr("TBaumModell", " Fehler");
                // The error count stands above the dictionary's description, or alone where there
                // is none.
                tipp = tipp.isEmpty() ? anzahl : anzahl + u'\n' + tipp;
            }
            return tipp;
        }
        // A number defined again is told apart by the line of its definition.
        QString text = EntitaetsKnotenText(e.Nummer, lexikon_.get());
        if (e.Wiederholung > 0)
            text += Tr("TBaumModell", " (Zeile %1)").arg(Tausender(e.DefinitionZeile));
        return text;
    }
    if (role == Qt::DecorationRole) return {};
    const TAnzeigeObj& feld = modell_->Felder(e)[static_cast<std::size_t>(index.row())];
    if (role == Qt::ToolTipRole) return FeldBeschreibung(feld, lexikon_.get());
    return FeldKnotenText(feld, lexikon_.get());
}
