// The findings of a check as the report pane shows them: a row per rule that
// found anything, worst level first, with its count (and how many of them are
// listed where the check kept only part), and under it a row per finding kept,
// in file order, with its level, rule, line, entity, item (with the data
// dictionary's name), value and message. A node is an index, not an object.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "Talvo_Befund.h"

class TLexikon;
struct TBefundLage;

// A small disc in the level's colour, for lists and the tree.
[[nodiscard]] QIcon StufenBild(TStufe stufe);

class TBefundModell final : public QAbstractItemModel {
    Q_OBJECT
  public:
    enum TSpalte : int { kStufe, kRegel, kZeile, kEntitaet, kItem, kWert, kMeldung, kSpalten };

    explicit TBefundModell(QObject* parent = nullptr);

    // The findings shown; none shows no row.
    void SetLage(std::shared_ptr<const TBefundLage> lage);
    [[nodiscard]] const std::shared_ptr<const TBefundLage>& Lage() const { return lage_; }
    // The set the file's bytes (values, entity and item numbers) are shown in.
    void SetZeichensatz(TZeichensatz zeichensatz);
    // Item and entity names from a data dictionary, or none.
    void SetLexikon(std::shared_ptr<const TLexikon> lexikon);
    // What the file itself says of a finding's line: the "CF" lines after it,
    // as a check's reply has them; shown after the message.
    void SetKommentare(std::function<QString(const TBefund&)> kommentare) {
        kommentare_ = std::move(kommentare);
    }

    // The finding a row shows; nullptr for a rule's row.
    [[nodiscard]] const TBefund* Befund(const QModelIndex& index) const;
    [[nodiscard]] static bool IstRegel(const QModelIndex& index) {
        return index.isValid() && index.internalId() == 0;
    }

    [[nodiscard]] QModelIndex index(int row, int column,
                                    const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& index) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

  private:
    [[nodiscard]] QString RegelText(TRegel regel) const;
    [[nodiscard]] QString BefundText(const TBefund& b, int spalte) const;

    // internalId 0 marks a rule's row; a finding's row carries its rule's row + 1.
    std::shared_ptr<const TBefundLage> lage_;
    std::vector<TRegel> regeln_;  // the rules with findings, in the order shown
    TZeichensatz zeichensatz_ = TZeichensatz::Cp1252;
    std::shared_ptr<const TLexikon> lexikon_;
    std::function<QString(const TBefund&)> kommentare_;
    std::array<QIcon, 3> bilder_;
};
