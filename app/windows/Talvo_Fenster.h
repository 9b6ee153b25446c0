// The viewer window of one open file: the entity tree on the left, the display
// grid beside it under a bar that says what the grid cannot show, the find bar
// under it, the check's report pane under that (a splitter between), and a
// busy animation while the file is read. It holds what is shown and the rule
// it is shown by, and its public commands; its parts do the jobs: the layout
// and wiring (TFensterAufbau), what shows in the grid's place
// (TFensterFlaeche), reading the file with its TDateiLader
// (TFensterLesen), finding and going to (TFensterSuche), filtering
// (TFensterFilter), sorting, exporting and copying (TFensterBefehle),
// checking (TPruefSteuerung) and the field statistics (TStatistikSteuerung).
// What a cell shows, status texts and going to lines come from the view of
// the shown entity (TEntitaetsSicht); what takes long runs as its work
// (TFensterArbeit), with the progress in the status bar and Esc to stop it.
#pragma once

#include <QMdiSubWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Talvo_Bericht.h"
#include "Talvo_Dialoge.h"
#include "Talvo_FensterArbeit.h"
#include "Talvo_Laden.h"
#include "Talvo_PruefMarken.h"
#include "Talvo_Sicht.h"
#include "Talvo_Sortierung.h"
#include "Talvo_Suche.h"

class QAction;
class QLabel;
class QSplitter;
class QTimer;
class TAdisModell;
class TAnimate;
class TArbeit;
class TBaumModell;
class TFileLayer;
class TLexikon;
class TMeldeLeiste;
class TPruefAnsicht;
class TFensterAufbau;
class TFensterBefehle;
class TFensterFilter;
class TFensterFlaeche;
class TFensterLesen;
class TFensterSuche;
class TPruefErweiterung;
class TPruefSteuerung;
class TStatistikSteuerung;
class TSichtGrid;
class TSuchLeiste;
class TTreeView;
class TZeilenAnsicht;
class TZeilenLeser;

class TTalvoBetrachter : public QMdiSubWindow {
    Q_OBJECT
    // Its parts, one job each.
    friend class TFensterAufbau;
    friend class TFensterLesen;
    friend class TFensterSuche;
    friend class TFensterFilter;
    friend class TFensterFlaeche;
    friend class TFensterBefehle;
    friend class TPruefSteuerung;
    friend class TStatistikSteuerung;

  public:
    explicit TTalvoBetrachter(TFileLayer& dateien, QWidget* parent = nullptr);
    ~TTalvoBetrachter() override;
    TTalvoBetrachter(const TTalvoBetrachter&) = delete;
    TTalvoBetrachter& operator=(const TTalvoBetrachter&) = delete;

    // The path as given, byte for byte; the shown title is its decoded form.
    void SetTitel(const std::string& pfad);
    [[nodiscard]] const std::string& Titel() const { return titel_; }
    void SetLadePlaetze(std::shared_ptr<TLadePlaetze> plaetze);

    // Opens the file named by the title, raising EInOutError where it cannot
    // be opened (nothing changes then), and reads it on a thread of its own:
    // the tree grows and the first entity shows as soon as it is read. An I/O
    // error while reading is shown when the reading ends; what was read stays.
    void LadeDatei();
    // Reads the file again, keeping the shown entity, field and cell where they
    // still exist; a file that cannot be opened keeps what is shown and the bar
    // says why.
    void NeuLaden();
    [[nodiscard]] bool Laedt() const;
    // Reading, finding, filtering, exporting, copying or checking runs or waits.
    [[nodiscard]] bool Arbeitet() const;
    // Work of the kind runs or waits: its commands wait for it.
    [[nodiscard]] bool Arbeitet(TFensterArbeit::TArt art) const { return arbeit_->Laeuft(art); }
    // Stops what runs (Esc).
    void Stoppe();

    void SetUnterstrich(bool value);
    [[nodiscard]] bool Unterstrich() const { return sicht_.Regel().unterstrich; }
    // Names, types and codes from a data dictionary, or none; herkunft says
    // where it came from (its file, and whether it was chosen from a folder by
    // the file's header), for the status bar and the check's report.
    void SetLexikon(std::shared_ptr<const TLexikon> lexikon, TBerichtLexikon herkunft = {});
    [[nodiscard]] const TBerichtLexikon& LexikonHerkunft() const { return lexikonHerkunft_; }
    // Values as meant: decimals applied, dates, times and codes decoded.
    void SetAufbereitet(bool value);
    [[nodiscard]] bool Aufbereitet() const { return sicht_.Regel().aufbereitet; }
    // The file's character set: none decides by its bytes.
    void SetZeichensatzWahl(std::optional<TZeichensatz> wahl);
    [[nodiscard]] std::optional<TZeichensatz> ZeichensatzWahl() const { return zeichensatzWahl_; }
    [[nodiscard]] TZeichensatz Zeichensatz() const { return sicht_.Regel().zeichensatz; }
    // Looks whether the file still holds what was loaded, and says so if not.
    void Pruefe();

    // The file's lines as they are, in place of the entity grid ("Ansicht ›
    // Zeilen der Datei"); find and go to then work on them.
    void SetZeilenAnsicht(bool value);
    [[nodiscard]] bool ZeilenAnsicht() const { return zeilenModus_; }
    [[nodiscard]] TZeilenAnsicht* ZeilenGrid() const { return zeilen_; }
    // Shows line nr (from 1) of the file in the view of the file's lines.
    QString ZeigeDateiZeile(std::uint64_t nr);
    // What shows in place of the grid where the file has no entity.
    [[nodiscard]] static QString OhneEntitaetText();
    [[nodiscard]] QLabel* OhneEntitaet() const { return ohneEntitaet_; }

    [[nodiscard]] TTreeView* Felder() const { return tvFelder; }
    [[nodiscard]] TBaumModell* Baum() const { return baum_; }
    [[nodiscard]] TAnimate* Lesen() const { return anLesen; }
    [[nodiscard]] TSichtGrid* AnzeigeGrid() const { return Anzeige; }
    [[nodiscard]] TMeldeLeiste* Leiste() const { return leiste_; }
    [[nodiscard]] TSuchLeiste* SuchLeiste() const { return suchLeiste_; }
    [[nodiscard]] const TAdisModell* Modell() const;
    [[nodiscard]] const TEntitaetsSicht& Sicht() const { return sicht_; }
    // The entity shown in the grid, or -1.
    [[nodiscard]] int AktEntitaet() const;
    // The status bar's parts for the current cell; empty without a shown entity.
    [[nodiscard]] QStringList Ort() const;

    // Find: opens the bar; SucheWeiter starts looking for its text from the
    // current cell on, and the hit becomes the current cell. False where no
    // search could start.
    void ZeigeSuche();
    bool SucheWeiter(bool vorwaerts);

    // Filter: asks for one more condition; FilterHinzu starts narrowing the
    // shown lines to those whose cell in the field contains (or is) the text,
    // as shown or, with roh, as in the file. Showing another entity clears it.
    void FilterDialog();
    bool FilterHinzu(std::size_t feld, const QString& text, bool gleich, bool grossKlein,
                     bool roh = false);
    // FilterNach: one more condition of any kind the dialog offers (bis: the
    // range's end); empty, or why the values given do not make one.
    QString FilterNach(std::size_t feld, TFilterVergleich art, const QString& text,
                       const QString& bis = {}, bool grossKlein = false, bool roh = false);
    // One more condition made by code (FilterBereich, FilterZeilen: a chart's
    // bar), described in the filter's list as beschreibung. False where no
    // filter could start.
    bool FilterBedingung(TFilterBedingung bedingung, const QString& beschreibung);
    void FilterAufheben();
    [[nodiscard]] bool Gefiltert() const { return sicht_.Gefiltert(); }
    [[nodiscard]] const QStringList& FilterTexte() const;

    // Go to: asks for a line; GeheZu makes value line nr (from 1), or the value
    // line that is line nr of the file, current. Empty, or the reason it cannot.
    void GeheZuDialog();
    QString GeheZu(std::uint64_t nr, bool dateiZeile);

    // Sort: orders the rows by field feld (from 0) on a thread of its own;
    // Weiter goes on in the cycle a click on the column's title makes:
    // rising, falling, file order. Find, filter, go to, copy and export
    // follow the rows' order. False where no sort could start.
    bool Sortiere(std::size_t feld, TSortWahl wahl);

    // Export: asks for a file; ExportiereNach starts writing the shown lines, or
    // the selected cells, as CSV or JSON through a file beside it. Empty, or why
    // it cannot start; how it ended is said when it ends.
    void Exportieren();
    QString ExportiereNach(const std::string& pfad, bool json, bool nurAuswahl);

    // Copies the selected cells as shown (blanks as blanks); a large selection
    // is copied as work of its own.
    void Kopieren(bool mitSpaltentiteln);

    // Check (F7): checks the file as talvo-pruefen does, through a file and
    // reader of its own, as work of its own; at its end the report pane opens
    // under the grid and the tree and grid mark what it found. False, and the
    // status bar says why, where no check could start. The findings stay
    // until the file is read again.
    bool Pruefen();
    [[nodiscard]] TPruefAnsicht* PruefAnsicht() const { return pruefAnsicht_; }
    [[nodiscard]] const TPruefMarken& Marken() const;
    // Shows the finding's entity, line and cell; a finding of a line the
    // viewer does not show, or of the whole file, is said in the status bar.
    // Returns what the status bar was told, empty where nothing.
    QString GeheZuBefund(const TBefund& befund);
    // Save: asks for a file; SpeichereBericht starts writing the report in
    // the format as talvo-pruefen writes it, through a file beside it. Empty,
    // or why it cannot start; how it ended is said when it ends.
    void BerichtSpeichern();

    // Field statistics ("Ansicht › Feldstatistik"): of field feld of the
    // shown entity, or (below 0) of all its fields, as work on the entity;
    // a window of their own shows them. False where none could start.
    bool Feldstatistik(int feld);
    [[nodiscard]] TStatistikSteuerung* Statistik() const { return statistik_; }
    QString SpeichereBericht(const std::string& pfad, TBerichtFormat format);

  signals:
    // The current cell, the entity or the filter changed: Ort() says more.
    void OrtGeaendert();
    // A passing notice for the status bar; empty takes the last one away. A
    // notice is not replaced by a less important one while it is fresh.
    void Meldung(const QString& text, TWichtig wichtig = TWichtig::Ergebnis);
    // Work started or ended: commands may be enabled again.
    void ArbeitGeaendert();
    // The file has been read to its end (or as far as it could be).
    void DateiGelesen();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void tvFelderChange(const QModelIndex& node);
    void ZeigeEntitaet(int entitaet);
    void ZeigeSpalten();
    void ZeigeZeilen(int row);
    // Starts werk as work of its kind; fertig runs after it.
    bool Starte(TFensterArbeit::TArt art, const QString& was, TFensterArbeit::TWerk werk,
                TFensterArbeit::TFertig fertig);
    // A command given while the file is read waits for its end (true).
    bool WarteAufLaden(TFensterArbeit::TArt art, const QString& was, std::function<void()> befehl);
    // The view for work on another thread: the same rows and rule, read
    // through a reader of its own.
    [[nodiscard]] TEntitaetsSicht SichtFuerArbeit() const;
    [[nodiscard]] TSichtBereich Auswahl() const;

    TFileLayer& dateien_;
    std::string titel_;
    TDateiLader* lader_;
    TEntitaetsSicht sicht_;
    std::unique_ptr<TFensterArbeit> arbeit_;
    std::unique_ptr<TFensterBefehle> befehle_;
    std::unique_ptr<TPruefSteuerung> pruefung_;
    std::unique_ptr<TFensterLesen> lesen_;
    TStatistikSteuerung* statistik_;
    TBaumModell* baum_;
    TTreeView* tvFelder;
    TSichtGrid* Anzeige;
    TZeilenAnsicht* zeilen_;
    QLabel* ohneEntitaet_;
    bool zeilenModus_ = false;
    TAnimate* anLesen;
    TMeldeLeiste* leiste_;
    TSuchLeiste* suchLeiste_;
    TPruefAnsicht* pruefAnsicht_;
    QSplitter* splitter_;
    QSplitter* rasterSplitter_;  // the grid above, the report pane below
    std::optional<TZeichensatz> zeichensatzWahl_;
    std::shared_ptr<const TLexikon> lexikon_;
    TBerichtLexikon lexikonHerkunft_;
    std::unique_ptr<TFensterSuche> suche_;
    std::unique_ptr<TFensterFilter> filter_;
    std::unique_ptr<TFensterFlaeche> flaeche_;
    std::unique_ptr<TFensterAufbau> aufbau_;
};
