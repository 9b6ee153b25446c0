// A grid whose cells show text that its owner supplies through OnGetText, each
// cell with its own alignment, indent and colours; optional title texts for
// row 0, and titles of several lines cut at semicolons. Texts are bytes in
// the file's character set. A cell too narrow for its text runs on into the next
// cell or, with Kuerzen, is cut with "…", and shows it whole as a tooltip; the
// selection is copied as tab-separated text, from the context menu or with
// Ctrl+C.
#pragma once

#include <QColor>
#include <functional>
#include <string>
#include <vector>

#include "Orv_Tool.h"
#include "TDrawGrid.h"

class QMenu;

using TGetTextEvent = std::function<void(int col, int row, std::string& value,
                                         THAusrichtung& ausrichtung, int& deltaX)>;
// The bytes a data cell gives when copied; value arrives empty.
using TGetCopyTextEvent = std::function<void(int col, int row, std::string& value)>;
using TGetHintEvent = std::function<QString(int col, int row)>;

class TTextGrid : public TDrawGrid {
    Q_OBJECT
  public:
    explicit TTextGrid(QWidget* parent = nullptr);

    // Also tells assistive technology where the current cell's text changed.
    void Invalidate() override;

    [[nodiscard]] THAusrichtung Ausrichtung() const { return ausrichtung_; }
    void SetAusrichtung(THAusrichtung value);
    [[nodiscard]] int DeltaX() const { return deltaX_; }
    void SetDeltaX(int value);
    // Only stores the handler.
    void SetOnGetText(TGetTextEvent handler) { onGetText_ = std::move(handler); }
    [[nodiscard]] const TGetTextEvent& OnGetText() const { return onGetText_; }
    // Where set, copying takes the data cells from here instead of the shown
    // text, so that a way of showing values never changes what is copied.
    void SetOnGetCopyText(TGetCopyTextEvent handler) { onGetCopyText_ = std::move(handler); }
    // What the owner has to say about a cell, shown as its tooltip (above
    // the cell's whole text where that does not fit).
    void SetOnGetHint(TGetHintEvent handler) { onGetHint_ = std::move(handler); }
    // Where set, copying (Ctrl+C and the context menu) is the owner's: it may
    // copy millions of cells as work of its own.
    void SetOnKopieren(std::function<void(bool mitSpaltentiteln)> handler) {
        onKopieren_ = std::move(handler);
    }
    // Called from OnGetText: the cell's text and background take these
    // colours (an invalid one leaves the usual), except where the cell is
    // drawn as selected.
    void SetZellFarben(const QColor& schrift, const QColor& grund);
    // Called from OnGetText: the background alone, whatever the text's colour.
    void SetZellGrund(const QColor& grund) { zellGrund_ = grund; }
    // Called from OnGetText: the text is drawn in the colour that marks a
    // value the owner finds wrong.
    void MarkiereZelle();
    // The set the cell texts' bytes are in; Windows-1252 unless set.
    [[nodiscard]] TZeichensatz Zeichensatz() const { return Canvas().Zeichensatz(); }
    void SetZeichensatz(TZeichensatz zeichensatz);
    // Whether a text wider than its cell is cut, ending in "…", instead of
    // running on into the next cell.
    void SetKuerzen(bool value);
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
    // A column's title as one line: the text row 0 shows, its parts joined
    // with a blank where titles have several lines. Empty without fixed rows.
    [[nodiscard]] std::string SpaltenTitel(int col) const;
    // The selected cells as tab-separated lines, decoded from the grid's set; a
    // cell with a tab, quote or line break is quoted. With titles, the
    // selected columns' titles come first.
    [[nodiscard]] QString SelectionText(bool mitSpaltentiteln = false) const;
    void Kopieren(bool mitSpaltentiteln = false);
    // The owner's hint for the cell at a point in the viewport, and the whole
    // text of a data cell too narrow for it; the whole text of a title only
    // where the owner has nothing to say of it.
    [[nodiscard]] QString ToolTipText(const QPoint& pos) const;

  signals:
    // The context menu is about to be shown: the owner may add its actions.
    void KontextMenue(QMenu* menu);

  protected:
    void DrawCell(int col, int row, const TRect& rect, unsigned state) override;
    int FittingColWidth(int col) override;
    // Ctrl+C copies the selection to the clipboard.
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    // Fills text, alignment and indent of a cell; true for a title cell.
    bool ZellText(int col, int row, std::string& text, THAusrichtung& a, int& d) const;
    [[nodiscard]] std::string KopierText(int col, int row) const;
    // Whether a cell's text is drawn as lines cut at semicolons.
    [[nodiscard]] bool MehrzeiligerTitel(bool isTitle) const { return isTitle && titelZeilen_ > 1; }

    THAusrichtung ausrichtung_ = hLeft;
    int deltaX_ = 0;
    TGetTextEvent onGetText_;
    TGetCopyTextEvent onGetCopyText_;
    TGetHintEvent onGetHint_;
    std::function<void(bool)> onKopieren_;
    // The colours OnGetText gave the cell it was last asked for.
    mutable QColor zellSchrift_, zellGrund_;
    bool kuerzen_ = false;
    std::vector<std::string> titelStrings_;
    int titelZeilen_ = 1;
    int spalte_ = 0;
    std::string text_;  // reused by every cell, so the owner fills the same string
};
