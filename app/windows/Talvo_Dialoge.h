// The small dialogs of the viewer window: a filter condition, a line to go
// to, what and where to export, where to save the check's report. They only
// ask; the window does the work.
#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// How a filter condition compares, in the dialog's order.
enum class TFilterVergleich {
    Enthaelt,
    IstGleich,
    IstNicht,
    BeginntMit,
    Bereich,  // von … bis, numbers or dates
    Leer,
    NichtLeer,
    Befunde,  // rows with findings of the check
};

// One more condition for the shown entity's filter.
class TFilterDialog : public QDialog {
    Q_OBJECT
  public:
    // spalten: one caption per field; bisher: the conditions that hold already;
    // aufbereitet: values are shown as meant, so the file's raw text is a choice.
    TFilterDialog(const QStringList& spalten, int feld, const QString& text,
                  const QStringList& bisher, bool aufbereitet, QWidget* parent = nullptr);

    [[nodiscard]] int Feld() const;
    [[nodiscard]] QString Text() const;
    [[nodiscard]] bool Gleich() const;  // the cell is the text, else contains it
    [[nodiscard]] TFilterVergleich Art() const;
    // The range's end (Bereich); Text() is its start.
    [[nodiscard]] QString Bis() const;
    [[nodiscard]] bool GrossKlein() const;
    // Compare the file's bytes, not the values as shown.
    [[nodiscard]] bool Roh() const;

    [[nodiscard]] QComboBox* Spalten() const { return spalte_; }
    [[nodiscard]] QLineEdit* Eingabe() const { return text_; }
    [[nodiscard]] QComboBox* Vergleich() const { return vergleich_; }
    [[nodiscard]] QLineEdit* BisEingabe() const { return bis_; }

  private:
    void VergleichGewaehlt();

    QComboBox* spalte_;
    QLineEdit* text_;
    QLineEdit* bis_;
    QComboBox* vergleich_;
    QCheckBox* grossKlein_;
    QCheckBox* roh_;
};

// A value line of the entity, or a line of the file.
class TGeheZuDialog : public QDialog {
    Q_OBJECT
  public:
    // zeilen: the entity's value lines; dateiZeile: the file line of the current one.
    TGeheZuDialog(std::uint64_t zeilen, std::uint64_t aktuell, QWidget* parent = nullptr);

    // 0 where the text is no number.
    [[nodiscard]] std::uint64_t Nummer() const;
    [[nodiscard]] bool DateiZeile() const;
    // Asks for a line of the file alone, of zeilen (the view of the file's lines).
    void NurDateiZeilen(std::uint64_t zeilen);

    [[nodiscard]] QLineEdit* Eingabe() const { return nummer_; }
    [[nodiscard]] QRadioButton* DateiKnopf() const { return datei_; }

  private:
    QLineEdit* nummer_;
    QRadioButton* wert_;
    QRadioButton* datei_;
};

// A count with German thousands dots: "9.485.834".
[[nodiscard]] QString Tausender(std::uint64_t n);

// What to export and where: the shown lines or the selected cells (asked only
// where several cells are selected), and a CSV or JSON file.
struct TExportWahl {
    std::string pfad;  // bytes, as the file system takes them
    bool json = false;
    bool nurAuswahl = false;
};
// vorschlag: the file name offered; ordner: the folder the dialog starts in.
[[nodiscard]] std::optional<TExportWahl> FrageExport(QWidget* parent, bool auswahl,
                                                     const QString& vorschlag,
                                                     const QString& ordner);

// The formats of talvo-pruefen's reports.
enum class TBerichtFormat : std::uint8_t { Text, Json, Sarif, Adis };

// Where to save the check's report, and in which format.
struct TBerichtWahl {
    std::string pfad;  // bytes, as the file system takes them
    TBerichtFormat format = TBerichtFormat::Text;
};
// The format follows the name's ending (.txt, .json, .sarif, .ads), else the
// filter chosen. vorschlag: the file name offered; ordner: where the dialog starts.
[[nodiscard]] std::optional<TBerichtWahl> FrageBericht(QWidget* parent, const QString& vorschlag,
                                                       const QString& ordner);
