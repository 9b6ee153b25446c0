// The comparison window of two files, an MDI child beside the viewer windows:
// a bar of options over the tree of entities (each with its counts, its
// definition changes, keys that stand twice and how its rows were matched)
// and the grid of the shown entity's rows (TVergleichsGrid) with a pane
// under it that tells the current row's differences. The comparison runs on
// a thread of its own (TVergleich), then the newer file is read into the
// viewer's reader model for its rows' places; the bar shows the progress and
// Esc stops it. Changing an option compares again. An export runs the same
// way, on the thread, while the window shows the comparison.
#pragma once

#include <QMdiSubWindow>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Talvo_Vergleich.h"
#include "Talvo_VergleichsBericht.h"
#include "Talvo_VergleichsSicht.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TArbeit;
class TArbeiter;
class TFileLayer;
class TVergleichsGrid;

class TVergleichsFenster : public QMdiSubWindow {
    Q_OBJECT
  public:
    // alt and neu as given, byte for byte; optionen: the dictionaries each
    // file is read with and the switches the comparison starts with.
    TVergleichsFenster(TFileLayer& dateien, std::string alt, std::string neu,
                       TVergleichsOptionen optionen, QWidget* parent = nullptr);
    ~TVergleichsFenster() override;
    TVergleichsFenster(const TVergleichsFenster&) = delete;
    TVergleichsFenster& operator=(const TVergleichsFenster&) = delete;

    // Asks for the files to compare: the newer one beside alt, or both where
    // alt is none. Empty where the user cancelled.
    static std::vector<std::string> FrageDateien(QWidget* parent,
                                                 const std::optional<std::string>& alt);

    // Compares (again) with the options as they are now; a comparison that
    // runs is stopped first.
    void Vergleiche();
    [[nodiscard]] bool Laeuft() const;
    // Stops the comparison (Esc); the bar says it was stopped.
    void Stoppe();
    // The finished comparison, or none while it runs, was stopped or failed.
    [[nodiscard]] const TVergleichsErgebnis* Ergebnis() const;
    // What the bar says: the progress, the totals, or why there are none.
    [[nodiscard]] QString Zustand() const;

    // Shows entity e of the result (its index there).
    void ZeigeEntitaet(std::size_t e);
    // Only the changed, added and removed rows (the default).
    void SetNurUnterschiede(bool value);
    // Values compared as meant ("Werte aufbereiten"): compares again.
    void SetAufbereitet(bool value);
    // LF ends a line too (as talvo-vergleich --lf): compares again.
    void SetLfEndetZeile(bool value);
    // The character set both files are read in; none: the bytes decide
    // (as talvo-vergleich --zeichensatz). Compares again.
    void SetZeichensatz(std::optional<TZeichensatz> zeichensatz);
    // Matches the shown entity's rows by these items (FeldKennung); empty
    // goes back to what the dictionary or the content gives. Compares again.
    void SetSchluessel(const std::vector<std::string>& items);
    // Asks for the shown entity's key columns.
    void SchluesselDialog();
    // F3 and Shift+F3: the next or previous difference becomes the current
    // row, at its first changed field. False where there is none.
    bool Naechster(bool vorwaerts);

    // Writes the comparison as talvo-vergleich does in the format, as work
    // of the window with its progress in the bar, that Esc stops: Exportiert
    // tells its end. False, and nothing started, where there is no finished
    // comparison or work runs.
    bool StarteExport(const std::string& pfad, TVergleichsFormat format);
    void Exportieren();

    [[nodiscard]] QTreeWidget* Baum() const { return baum_; }
    [[nodiscard]] TVergleichsGrid* Grid() const { return grid_; }
    [[nodiscard]] QPlainTextEdit* Seite() const { return seite_; }
    [[nodiscard]] QCheckBox* NurUnterschiedeBox() const { return nurUnterschiede_; }
    [[nodiscard]] QCheckBox* AufbereitetBox() const { return aufbereitet_; }
    [[nodiscard]] QCheckBox* LfBox() const { return lf_; }
    // Its entries' data: the set (TZeichensatz as int), -1 for "by the bytes".
    [[nodiscard]] QComboBox* ZeichensatzBox() const { return zeichensatz_; }
    [[nodiscard]] const TVergleichsSicht& Sicht() const { return sicht_; }

  signals:
    // The comparison started or ended.
    void Geaendert();
    // An export ended: empty where the file was written, else why not (also
    // where it was stopped, and then nothing was put in place).
    void Exportiert(const QString& fehler);

  private:
    struct TPaket;
    void Fertig(const TArbeit& arbeit);
    void ExportFertig(const TArbeit& arbeit, const std::string& pfad);
    void ZeigeFortschritt();
    void FuelleBaum();
    void ZeigeSeite();
    void SetZustand(const QString& text);
    [[nodiscard]] std::size_t AktEntitaet() const;

    TFileLayer& dateien_;
    std::string alt_, neu_;
    TVergleichsOptionen optionen_;
    std::unique_ptr<TArbeiter> arbeiter_;
    std::shared_ptr<TPaket> paket_;    // the finished comparison, or none
    std::shared_ptr<TPaket> laufend_;  // the one that runs
    bool nochmal_ = false;             // a stopped comparison starts again at its end
    bool gestoppt_ = false;            // the user stopped it
    bool exportiert_ = false;          // the work that runs is an export
    TVergleichsSicht sicht_;
    std::size_t entitaet_ = SIZE_MAX;
    QLabel* zustand_;
    QCheckBox* nurUnterschiede_;
    QCheckBox* aufbereitet_;
    QCheckBox* lf_;
    QComboBox* zeichensatz_;
    QPushButton* schluessel_;
    QPushButton* export_;
    QTreeWidget* baum_;
    TVergleichsGrid* grid_;
    QPlainTextEdit* seite_;
    QAction* stopp_;
    QTimer* uhr_;
};
