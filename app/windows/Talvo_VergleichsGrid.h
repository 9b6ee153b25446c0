// The grid of the comparison window: the rows of one entity as its view
// (TVergleichsSicht) gives them. The row number says what a row is ("+" added,
// "−" removed from the older file, "~" changed) and is tinted by it; a changed
// cell is tinted and carries a bar at its left edge, so that it shows without
// colour too, and its tooltip gives the older value.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Orv_grid.h"

class TVergleichsSicht;

class TVergleichsGrid : public TTextGrid {
    Q_OBJECT
  public:
    // sicht must outlive the grid.
    explicit TVergleichsGrid(TVergleichsSicht& sicht, QWidget* parent = nullptr);

    // The view shows another entity or other rows: columns and rows anew.
    void Zeige();
    // The row (from 0) and column (from 0) of the current cell; SIZE_MAX / -1
    // in the title row or the row numbers.
    [[nodiscard]] std::size_t AktZeile() const;
    [[nodiscard]] int AktFeld() const;
    void GeheZu(std::size_t zeile, int feld = -1);
    // The tooltip of a cell (col, row as the grid counts them, with the
    // title row and the row numbers).
    [[nodiscard]] QString Hinweis(int col, int row) const;

  protected:
    void DrawCell(int col, int row, const TRect& rect, unsigned state) override;

  private:
    void Text(int col, int row, std::string& value, THAusrichtung& ausrichtung);

    TVergleichsSicht& sicht_;
    std::vector<std::string> titel_;
};
