// The viewer window of one open file: the entity tree on the left, the display
// grid beside it, and a busy animation while the file is read.
#pragma once

#include <QMdiSubWindow>
#include <string>
#include <vector>

#include "Orv_Tool.h"

class TAnimate;
class TAnzeigeObj;
class TFileLayer;
class TTextGrid;
class TWerteListe;
class TTreeNode;
class TTreeView;

class TTalvoBetrachter : public QMdiSubWindow {
    Q_OBJECT
  public:
    explicit TTalvoBetrachter(TFileLayer& dateien, QWidget* parent = nullptr);
    ~TTalvoBetrachter() override;
    TTalvoBetrachter(const TTalvoBetrachter&) = delete;
    TTalvoBetrachter& operator=(const TTalvoBetrachter&) = delete;

    // The path as given, byte for byte; the shown title is its decoded form.
    void SetTitel(const std::string& pfad);
    [[nodiscard]] const std::string& Titel() const { return titel_; }

    // Reads the file named by the title into the tree and shows the first entity.
    // An I/O error leaves the window with what was read and is passed on.
    void LadeDatei();
    // Reads the file again from the start.
    void NeuLaden();
    void SetUnterstrich(bool value);
    [[nodiscard]] bool Unterstrich() const { return FUnterstrich; }

    [[nodiscard]] TTreeView* Felder() const { return tvFelder; }
    [[nodiscard]] TAnimate* Lesen() const { return anLesen; }
    [[nodiscard]] TTextGrid* AnzeigeGrid() const { return Anzeige; }
    [[nodiscard]] TTreeNode* AktKnoten() const { return FAktKnoten; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void tvFelderChange(TTreeNode* node);
    void tvFelderDeletion(TTreeNode* node);
    void AnzeigeGetText(int col, int row, std::string& value, THAusrichtung& ausrichtung,
                        int& deltaX) const;

    TFileLayer& dateien_;
    std::string titel_;
    TTreeView* tvFelder;
    TTextGrid* Anzeige;
    TAnimate* anLesen;
    TTreeNode* FAktKnoten = nullptr;
    bool FUnterstrich = false;
    // What the shown entity's cells are made from, looked up once per selection.
    std::vector<const TAnzeigeObj*> felder_;
    const TWerteListe* werte_ = nullptr;
};
