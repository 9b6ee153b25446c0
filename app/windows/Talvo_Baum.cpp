#include "Talvo_Baum.h"

#include <climits>

#include "Talvo_Lexikonanzeige.h"
#include "Talvo_Modell.h"

TBaumModell::TBaumModell(QObject* parent) : QAbstractItemModel(parent) {}

void TBaumModell::SetModell(TAdisModell* modell) {
    beginResetModel();
    modell_ = modell;
    gezeigt_ = 0;
    endResetModel();
    Nachziehen();
}

void TBaumModell::Nachziehen() {
    const int anzahl =
        modell_ ? static_cast<int>(std::min<std::size_t>(modell_->Anzahl(), INT_MAX)) : 0;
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

int TBaumModell::EntitaetVon(const QModelIndex& index) {
    if (!index.isValid()) return -1;
    return index.internalId() == 0 ? index.row() : static_cast<int>(index.internalId() - 1);
}

QModelIndex TBaumModell::EntitaetsKnoten(int entitaet) const {
    return entitaet >= 0 && entitaet < gezeigt_ ? createIndex(entitaet, 0, quintptr{0})
                                                : QModelIndex();
}

QModelIndex TBaumModell::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
    if (!parent.isValid()) return createIndex(row, 0, quintptr{0});
    return createIndex(row, 0, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex TBaumModell::parent(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == 0) return {};
    return createIndex(static_cast<int>(index.internalId() - 1), 0, quintptr{0});
}

int TBaumModell::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return gezeigt_;
    if (parent.internalId() != 0 || !modell_) return 0;
    return static_cast<int>(std::min<std::size_t>(
        modell_->Entitaet(static_cast<std::size_t>(parent.row())).Felder, INT_MAX));
}

int TBaumModell::columnCount(const QModelIndex&) const { return 1; }

QVariant TBaumModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !modell_ || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const TEntitaet& e = modell_->Entitaet(static_cast<std::size_t>(EntitaetVon(index)));
    if (index.internalId() == 0) {
        if (role == Qt::ToolTipRole) return EntitaetsBeschreibung(e.Nummer, lexikon_.get());
        return EntitaetsKnotenText(e.Nummer, lexikon_.get());
    }
    const TAnzeigeObj& feld = modell_->Felder(e)[static_cast<std::size_t>(index.row())];
    if (role == Qt::ToolTipRole) return FeldBeschreibung(feld, lexikon_.get());
    return FeldKnotenText(feld, lexikon_.get());
}
