// The display grid of a viewer window: a text grid that shows the view of one
// entity (TEntitaetsSicht) and nothing else. It asks the view for every cell's
// text, mark and tooltip, sizes its columns and rows from it, and leaves
// copying to its owner. A value line with status D or F has a tinted row
// number; after a check, cells and lines with findings are tinted by level.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Orv_grid.h"

class TEntitaetsSicht;
class TLexikon;
class TPruefMarken;

class TSichtGrid : public TTextGrid {
    Q_OBJECT
  public:
    // sicht must outlive the grid.
    explicit TSichtGrid(const TEntitaetsSicht& sicht, QWidget* parent = nullptr);

    // The entity, the rule or the dictionary changed: column widths, titles.
    void ZeigeSpalten();
    // The view's rows changed (a filter, a load that goes on): the rows, with
    // row the current one.
    void ZeigeZeilen(int row);
    // Nothing shown: the grid as it is made.
    void Leere();
    // Rows the grid shows; at most kMaxZeilen of the view's.
    [[nodiscard]] std::size_t Zeilen() const { return zeilen_; }
    // The grid numbers its rows with int.
    static constexpr std::size_t kMaxZeilen = 2147483646;

    // The row (from 0) and field (from 0) of the current cell; SIZE_MAX / -1
    // where it is in the title row or the row numbers.
    [[nodiscard]] std::size_t AktZeile() const;
    [[nodiscard]] int AktFeld() const;
    // Makes view row zeile current, in field feld or (below 0) the current column.
    void GeheZu(std::size_t zeile, int feld = -1);
    // The marks of a check, for the shown entity (which must outlive the
    // grid, or be taken away first), or none.
    void SetMarken(const TPruefMarken* marken);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Text(int col, int row, std::string& value, THAusrichtung& ausrichtung);
    [[nodiscard]] QString Hinweis(int col, int row) const;

    const TEntitaetsSicht& sicht_;
    const TPruefMarken* marken_ = nullptr;
    std::vector<std::string> titel_;
    std::size_t zeilen_ = 0;
    int einheit_ = 0;  // the widest of "_", digits and capitals, measured once per font
};
