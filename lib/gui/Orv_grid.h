// A grid whose cells show text that its owner supplies through OnGetText, each
// cell with its own alignment and indent; optional title texts for row 0, and
// titles of several lines cut at semicolons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Orv_Tool.h"
#include "TDrawGrid.h"

using TGetTextEvent = std::function<void(int col, int row, std::string& value,
                                         THAusrichtung& ausrichtung, int& deltaX)>;

class TTextGrid : public TDrawGrid {
    Q_OBJECT
  public:
    explicit TTextGrid(QWidget* parent = nullptr);

    [[nodiscard]] THAusrichtung Ausrichtung() const { return ausrichtung_; }
    void SetAusrichtung(THAusrichtung value);
    [[nodiscard]] int DeltaX() const { return deltaX_; }
    void SetDeltaX(int value);
    // Only stores the handler.
    void SetOnGetText(TGetTextEvent handler) { onGetText_ = std::move(handler); }
    [[nodiscard]] const TGetTextEvent& OnGetText() const { return onGetText_; }
    // Changes made through the list itself ask for no repaint.
    [[nodiscard]] std::vector<std::string>& TitelStrings() { return titelStrings_; }
    void SetTitelStrings(const std::vector<std::string>& titel);
    [[nodiscard]] int TitelZeilen() const { return titelZeilen_; }
    // Values outside 1 to 9 are ignored.
    void SetTitelZeilen(int value);
    // The column SpaltenWeite refers to; reading limits it to the columns there are.
    [[nodiscard]] int Spalte();
    void SetSpalte(int value);
    [[nodiscard]] int SpaltenWeite();
    void SetSpaltenWeite(int value);

    // The text a cell shows: its title text, as OnGetText changes it.
    [[nodiscard]] std::string CellText(int col, int row) const;
    // The selected cells' texts, a line per row, tab between cells.
    [[nodiscard]] QString SelectionText() const;

  protected:
    void DrawCell(int col, int row, const TRect& rect, unsigned state) override;
    // Ctrl+C copies the selection to the clipboard.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Fills text, alignment and indent of a cell; true for a title cell.
    bool ZellText(int col, int row, std::string& text, THAusrichtung& a, int& d) const;

    THAusrichtung ausrichtung_ = hLeft;
    int deltaX_ = 0;
    TGetTextEvent onGetText_;
    std::vector<std::string> titelStrings_;
    int titelZeilen_ = 1;
    int spalte_ = 0;
    std::string text_;  // reused by every cell, so painting does not allocate
};
