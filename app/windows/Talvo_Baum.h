// The entity tree as a view sees it: a node per entity, under it a node per
// field, made on demand from the entity model. A node is an index, not an
// object: a million fields cost nothing until their entity is opened. After a
// check, an entity with errors carries a mark.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <memory>

class TAdisModell;
class TLexikon;
class TPruefMarken;

class TBaumModell final : public QAbstractItemModel {
    Q_OBJECT
  public:
    explicit TBaumModell(QObject* parent = nullptr);

    // Shows another model (or none), from its first entity on.
    void SetModell(TAdisModell* modell);
    // Shows the entities the model has gained while it is being read.
    void Nachziehen();
    // Names from a data dictionary after the numbers, descriptions as
    // tooltips; none shows the numbers alone.
    // The tree keeps the dictionary alive while it shows its names.
    void SetLexikon(std::shared_ptr<const TLexikon> lexikon);
    // The marks of a check (which must outlive the tree, or be taken away
    // first), or none; MarkenGeaendert after they changed.
    void SetMarken(const TPruefMarken* marken);
    void MarkenGeaendert();

    // The entity a node belongs to, or -1.
    [[nodiscard]] static int EntitaetVon(const QModelIndex& index);
    [[nodiscard]] QModelIndex EntitaetsKnoten(int entitaet) const;

    [[nodiscard]] QModelIndex index(int row, int column,
                                    const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& index) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

  private:
    // internalId 0 marks an entity node; a field node carries its entity + 1.
    TAdisModell* modell_ = nullptr;
    std::shared_ptr<const TLexikon> lexikon_;
    const TPruefMarken* marken_ = nullptr;
    QIcon fehlerBild_;
    int gezeigt_ = 0;  // entities the view knows of
};
