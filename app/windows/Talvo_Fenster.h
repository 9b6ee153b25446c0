// The viewer window of one open file: the entity tree on the left, the display
// grid beside it under a bar that says what the grid cannot show, and a busy
// animation while the file is read.
#pragma once

#include <QFileSystemWatcher>
#include <QMdiSubWindow>
#include <memory>
#include <string>
#include <vector>

#include "Orv_Tool.h"

class QAction;
class QSplitter;
class TAdisModell;
class TAnimate;
class TAnzeigeObj;
class TBaumModell;
class TFileLayer;
class TLexikon;
struct TLexItem;
class TMeldeLeiste;
class TTextGrid;
class TTreeView;
struct TEntitaet;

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
    // An I/O error leaves the window with what was read and is passed on. Esc,
    // or closing the window, stops the reading; what was read stays shown.
    void LadeDatei();
    // Reads the file again from the start, keeping the selected entity and the
    // current row where they still exist.
    void NeuLaden();
    [[nodiscard]] bool Laedt() const { return laedt_; }
    void SetUnterstrich(bool value);
    [[nodiscard]] bool Unterstrich() const { return FUnterstrich; }
    // Names, types and codes from a data dictionary, or none.
    void SetLexikon(std::shared_ptr<const TLexikon> lexikon);
    // Values as meant: decimals applied, dates, times and codes decoded.
    void SetAufbereitet(bool value);
    [[nodiscard]] bool Aufbereitet() const { return aufbereitet_; }
    // Looks whether the file still holds what was loaded, and says so if not.
    void Pruefe();

    [[nodiscard]] TTreeView* Felder() const { return tvFelder; }
    [[nodiscard]] TBaumModell* Baum() const { return baum_; }
    [[nodiscard]] TAnimate* Lesen() const { return anLesen; }
    [[nodiscard]] TTextGrid* AnzeigeGrid() const { return Anzeige; }
    [[nodiscard]] TMeldeLeiste* Leiste() const { return leiste_; }
    [[nodiscard]] TAdisModell* Modell() const { return modell_.get(); }
    // The entity shown in the grid, or -1.
    [[nodiscard]] int AktEntitaet() const { return FAktEntitaet; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createTree(QSplitter* splitter);
    void createGrid(QWidget* rechts);
    void tvFelderChange(const QModelIndex& node);
    void ZeigeEntitaet(int entitaet);
    void AnzeigeGetText(int col, int row, std::string& value, THAusrichtung& ausrichtung,
                        int& deltaX) const;
    // A cell's text, with blanks as underscores or as they are.
    void ZellText(int col, int row, std::string& value, THAusrichtung& ausrichtung,
                  bool unterstrich) const;
    void ZeigeZustand();
    // The title row: item numbers, with a dictionary their names below.
    void ZeigeTitel();
    [[nodiscard]] QString Hinweis(int col, int row) const;
    void Stoerung();

    TFileLayer& dateien_;
    std::string titel_;
    std::unique_ptr<TAdisModell> modell_;
    TBaumModell* baum_;
    TTreeView* tvFelder;
    TTextGrid* Anzeige;
    TAnimate* anLesen;
    TMeldeLeiste* leiste_;
    QAction* neuLaden_;
    QAction* mitLf_;
    QFileSystemWatcher waechter_;
    int FAktEntitaet = -1;
    bool FUnterstrich = false;
    bool lfEndetZeile_ = false;
    bool laedt_ = false;
    bool abbrechen_ = false;
    bool schliessenNachLaden_ = false;
    bool fehlerGezeigt_ = false;
    // What the load found, for the bar.
    bool abgebrochen_ = false;
    bool lfOhneCr_ = false;
    // What the shown entity's cells are made from, looked up once per selection.
    const TEntitaet* entitaet_ = nullptr;
    std::vector<const TAnzeigeObj*> felder_;
    std::shared_ptr<const TLexikon> lexikon_;
    bool aufbereitet_ = false;
    // Per field of the shown entity: its dictionary entry and title text.
    std::vector<const TLexItem*> items_;
    std::vector<std::string> titel_texte_;
    mutable std::string roh_;  // reused while painting
};
