// The viewer window of one open file: the entity tree on the left, the display
// grid beside it under a bar that says what the grid cannot show, the find bar
// under it, and a busy animation while the file is read. Finds, filters, goes
// to lines and exports in the shown entity.
#pragma once

#include <QFileSystemWatcher>
#include <QMdiSubWindow>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Orv_Tool.h"
#include "Talvo_Suche.h"

class QAction;
class QMenu;
class QSplitter;
class TAdisModell;
class TAnimate;
class TAnzeigeObj;
class TBaumModell;
class TFileLayer;
class TLexikon;
struct TLexItem;
class TMeldeLeiste;
class TSuchLeiste;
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
    // A search, filter or export is running.
    [[nodiscard]] bool Arbeitet() const { return arbeitet_; }

    // The names shown for the entity and its fields, in the status bar, the
    // find bar and the dialogs: the number, and the data dictionary's name.
    [[nodiscard]] QString EntitaetsName(const TEntitaet& e) const;
    [[nodiscard]] QString SpaltenName(std::size_t feld) const;
    // The status bar's parts for the current cell: entity, line, field, file
    // line and the filter; empty without a shown entity.
    [[nodiscard]] QStringList Ort();

    // Find: opens the bar; SucheWeiter looks for its text from the current
    // cell on and makes the hit current. True when something was found.
    void ZeigeSuche();
    bool SucheWeiter(bool vorwaerts);
    [[nodiscard]] TSuchLeiste* SuchLeiste() const { return suchLeiste_; }

    // Filter: asks for one more condition; FilterHinzu narrows the shown lines
    // to those whose cell in the field contains (or is) the text. False when
    // stopped or unreadable. Showing another entity clears the filter.
    void FilterDialog();
    bool FilterHinzu(std::size_t feld, const QString& text, bool gleich, bool grossKlein);
    void FilterAufheben();
    [[nodiscard]] bool Gefiltert() const { return gefiltert_; }
    [[nodiscard]] const QStringList& FilterTexte() const { return filterTexte_; }

    // Go to: asks for a line; GeheZu makes value line nr (from 1), or the value
    // line that is line nr of the file, current. Empty, or the reason it cannot.
    void GeheZuDialog();
    QString GeheZu(std::uint64_t nr, bool dateiZeile);

    // Export: asks for a file; ExportiereNach writes the shown lines, or the
    // selected cells, as CSV or JSON through a file beside it. Empty, or the
    // message for the user; stopping with Esc leaves nothing behind.
    void Exportieren();
    QString ExportiereNach(const std::string& pfad, bool json, bool nurAuswahl);

  signals:
    // The current cell, the entity or the filter changed: Ort() says more.
    void OrtGeaendert();
    // A passing notice for the status bar; empty takes the last one away.
    void Meldung(const QString& text);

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
    // Runs job with the window alive as LadeDatei does: paint and timers go
    // through, input is dropped, Esc stops; progress goes to the status bar.
    void Arbeite(const QString& was, const std::function<void(const TSuchFortschritt&)>& job);
    // Runs a long job with input dropped and Esc or closing as its stop;
    // returns what it raised, running out of memory as the I/O error.
    std::exception_ptr Blockierend(const std::function<void()>& job);
    [[nodiscard]] TZeilenSicht Sicht() const;
    // Sets the grid's rows for the lines the view shows; current row index.
    void ZeigeZeilen(int zeile);
    void GridMenue(QMenu* menu);

    TFileLayer& dateien_;
    std::string titel_;
    std::unique_ptr<TAdisModell> modell_;
    TBaumModell* baum_;
    TTreeView* tvFelder;
    TTextGrid* Anzeige;
    TAnimate* anLesen;
    TMeldeLeiste* leiste_;
    TSuchLeiste* suchLeiste_;
    QAction* neuLaden_;
    QAction* mitLf_;
    QFileSystemWatcher waechter_;
    int FAktEntitaet = -1;
    bool FUnterstrich = false;
    bool lfEndetZeile_ = false;
    bool laedt_ = false;
    bool arbeitet_ = false;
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
    // The shown entity's filter: the value lines it keeps, 4 bytes each.
    bool gefiltert_ = false;
    std::vector<std::uint32_t> filter_;
    QStringList filterTexte_;
};
